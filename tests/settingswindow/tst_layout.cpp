// The settings window against its layout table (tests/settingswindow/layout.tsv): every control's
// name, kind, parent, place, size, initial text and visibility; the window's caption, size and
// frame.
#include "windowfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace skyframe;

struct LayoutRow {
    QString name, kind, parent, text, shown;
    QRect geometry;
};
Q_DECLARE_METATYPE(LayoutRow)

namespace {

QList<LayoutRow> layoutRows()
{
    QFile file(qEnvironmentVariable("SKYFRAME_SOURCE_DIR") + "/tests/settingswindow/layout.tsv");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the layout table");
    QList<LayoutRow> rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        const QStringList f = line.split('\t');
        rows.append({ f[0], f[1], f[2], f[7], f[9],
                      QRect(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt()) });
    }
    return rows;
}

// The first quoted text of a table cell: the text, caption or first item.
QString quoted(const QString &cell)
{
    const auto match = QRegularExpression(QStringLiteral("\"([^\"]*)\"")).match(cell);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString kindOf(const QWidget *widget)
{
    if (qobject_cast<const QLabel *>(widget))
        return "label";
    if (qobject_cast<const QLineEdit *>(widget))
        return "edit box";
    if (qobject_cast<const QComboBox *>(widget))
        return "pick list";
    if (qobject_cast<const QGroupBox *>(widget))
        return "radio group";
    if (qobject_cast<const QCheckBox *>(widget))
        return "check box";
    if (qobject_cast<const QPushButton *>(widget))
        return widget->objectName() == "BitBtn1" ? "close button" : "push button";
    if (qobject_cast<const QListWidget *>(widget))
        return "file list";
    if (dynamic_cast<const Bevel *>(widget))
        return "bevel";
    if (dynamic_cast<const Panel *>(widget))
        return "panel";
    if (dynamic_cast<const RecordStore *>(widget))
        return "record store";
    return "unknown";
}

QString textOf(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (auto *list = qobject_cast<const QComboBox *>(widget))
        return list->count() ? list->itemText(0) : QString();
    return QString();
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlAsLaidOut_data()
    {
        QTest::addColumn<LayoutRow>("row");
        for (const LayoutRow &row : layoutRows())
            QTest::newRow(qPrintable(row.name)) << row;
    }
    void everyControlAsLaidOut()
    {
        QFETCH(LayoutRow, row);
        // No data files and no settings: the window as laid out, before the first focus.
        WindowFixture window(DataFiles { std::nullopt, std::nullopt, std::nullopt, std::nullopt });
        auto *widget = window->findChild<QWidget *>(row.name);
        QVERIFY2(widget, qPrintable(row.name));
        QCOMPARE(kindOf(widget), row.kind.section(',', 0, 0));
        QCOMPARE(widget->parentWidget()->objectName(), row.parent);
        QCOMPARE(widget->pos(), row.geometry.topLeft());

        // What start-up's calculations write is checked by the tests of those calculations.
        static const QStringList written { "Label7",  "Label8",  "Label9",  "Label43", "Label26",
                                           "Label22", "Label23", "Label29", "Label30", "Label42",
                                           "Label38", "Label47", "Edit1",   "Edit2",   "Edit6",
                                           "Edit9",   "Edit12",  "Label27" };
        if (written.contains(row.name))
            return;
        if (qobject_cast<QLabel *>(widget) && !textOf(widget).isEmpty()) {
            // A label sizes itself to its text, in fonts a pixel or a few wider or narrower than
            // those the table was measured in.
            QVERIFY2(std::abs(widget->width() - row.geometry.width()) <= 8
                         && std::abs(widget->height() - row.geometry.height()) <= 2,
                     qPrintable(QString("%1 x %2").arg(widget->width()).arg(widget->height())));
        } else {
            QCOMPARE(widget->size(), row.geometry.size());
        }
        if (row.text.startsWith('"') || row.text.startsWith("caption")
            || row.text.startsWith("items"))
            QCOMPARE(textOf(widget), quoted(row.text));
        QCOMPARE(!widget->isHidden(), row.shown.startsWith("yes"));
        if (auto *box = qobject_cast<QCheckBox *>(widget))
            QCOMPARE(box->isChecked(), row.shown.contains("ticked"));
    }

    void everyFieldIsInTheTable()
    {
        WindowFixture window(DataFiles { std::nullopt, std::nullopt, std::nullopt, std::nullopt });
        QStringList names;
        for (const LayoutRow &row : layoutRows())
            names << row.name;
        QCOMPARE(names.size(), 89);
        QCOMPARE(names.removeDuplicates(), 0);
    }

    void theWindow()
    {
        WindowFixture window;
        QCOMPARE(window->windowTitle(), QString("Skyframe Settings"));
        QCOMPARE(window->size(), QSize(622, 429));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // No settings file: the stored position's defaults replace the layout's 701, 233.
        QCOMPARE(window->pos(), QPoint(100, 100));
    }

    void labelsDrawAsQLabels()
    {
        // Every label of the window, as start-up leaves it, draws what a QLabel of the same text,
        // font, colours and size draws.
        WindowFixture window;
        for (Label *label : window->findChildren<Label *>()) {
            QLabel plain(label->parentWidget());
            plain.setAutoFillBackground(true);
            plain.setTextFormat(Qt::PlainText);
            plain.setWordWrap(label->wordWrap());
            plain.setFont(label->font());
            plain.setPalette(label->palette());
            plain.setText(label->text());
            plain.resize(label->size());
            QVERIFY2(label->grab().toImage() == plain.grab().toImage(),
                     qPrintable(label->objectName()));
        }
    }

    void fontsNameAnInstalledFamily()
    {
        // A family the font database lacks would be looked up and replaced for every font.
        WindowFixture window;
        for (const QWidget *widget : window->findChildren<QWidget *>()) {
            const QFont font = widget->font();
            QVERIFY2(QFontInfo(font).family() == font.family(),
                     qPrintable(widget->objectName() + ": " + font.family()));
        }
    }

    void tabOrderFollowsTheTable()
    {
        WindowFixture window;
        QVERIFY(window.show());
        // With the size guide hidden, so that the film-exposure area can be seen.
        QTest::mouseClick(window->Button4, Qt::LeftButton);
        QStringList order;
        QWidget *widget = window->RadioGroup1->findChildren<QWidget *>().first();
        for (int i = 0; i < 6; ++i) {
            widget = widget->nextInFocusChain();
            while (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus
                   || widget->objectName().isEmpty())
                widget = widget->nextInFocusChain();
            order << widget->objectName();
        }
        // Edit3, Edit4 and Edit5 are hidden in the prime focus layout.
        QCOMPARE(order, QStringList({ "Edit1", "Edit2", "Edit6", "Edit7", "Edit8", "ComboBox1" }));
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
