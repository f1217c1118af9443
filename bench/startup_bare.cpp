// The floor of start-up: a bare Qt program that shows the settings window's controls as plain Qt
// widgets of the same kinds, places, initial texts and fonts (from the layout table), the same
// ones shown, ended at the first focus. None of the program's own work: no data files, settings,
// calculations, handlers, label fitting, colours, tab order or accessibility.
#include "firstfocus.h"
#include "layouttable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

namespace {

// The quoted texts of a cell: a text, or a caption and items.
QStringList quotedTexts(const QString &cell)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QStringList texts;
    for (const auto &match : quoted.globalMatch(cell))
        texts << match.captured(1);
    return texts;
}

QFont lookFont(const QString &look)
{
    // Pixel size and weight of each look; the window's own font for the rest.
    static const QHash<QString, std::pair<int, bool>> fonts {
        { QStringLiteral("input caption"), { 11, false } },
        { QStringLiteral("plain"), { 11, false } },
        { QStringLiteral("bold"), { 11, true } },
        { QStringLiteral("large"), { 13, false } },
        { QStringLiteral("large bold"), { 13, true } },
        { QStringLiteral("blue heading"), { 16, true } },
        { QStringLiteral("blue subheading"), { 13, true } },
        { QStringLiteral("red heading"), { 13, true } },
    };
    const auto [pixels, bold] = fonts.value(look.section(u';', 0, 0), { 11, true });
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QWidget *makeWidget(const QString &kind, const QString &look, const QStringList &texts,
                    QWidget *parent)
{
    const QString text = texts.value(0);
    if (kind.startsWith(u"label")) {
        auto *label = new QLabel(text, parent);
        label->setWordWrap(kind.contains(u"word-wrapped"));
        return label;
    }
    if (kind.startsWith(u"edit box"))
        return new QLineEdit(text, parent);
    if (kind == u"pick list") {
        auto *list = new QComboBox(parent);
        list->addItems(texts);
        return list;
    }
    if (kind == u"radio group") {
        auto *group = new QGroupBox(text, parent);
        auto *buttons = new QButtonGroup(group);
        for (qsizetype i = 1; i < texts.size(); ++i) {
            auto *button = new QRadioButton(texts[i], group);
            button->setGeometry(8, 18 + 17 * int(i - 1), 140, 17);
            buttons->addButton(button);
        }
        buttons->buttons().front()->setChecked(true);
        return group;
    }
    if (kind.endsWith(u"button")) {
        auto *button = new QPushButton(text, parent);
        if (kind == u"close button")
            button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton));
        return button;
    }
    if (kind == u"check box") {
        auto *box = new QCheckBox(text, parent);
        box->setChecked(true);
        return box;
    }
    if (kind == u"file list")
        return new QListWidget(parent);
    if (kind == u"bevel" || kind == u"panel") {
        auto *frame = new QFrame(parent);
        frame->setFrameStyle(look == u"lowered box" ? QFrame::Box | QFrame::Sunken
                                                    : QFrame::Panel | QFrame::Raised);
        return frame;
    }
    return new QWidget(parent); // a record store
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFont(lookFont(QString()));
    window.setFixedSize(622, 429);
    // What the window hides by the first focus with the example settings: the boxes of the other
    // configurations, and the film-exposure controls under the size guide.
    const QStringList hiddenAtFirstFocus
        = QStringLiteral(
              "Label5 Label6 Edit3 Edit4 Edit12 Label16 ComboBox1 Label17 ComboBox2 "
              "Button3 Label11 Edit6 Label12 Edit7 Label13 Edit8 Label14 Label26 Label15")
              .split(u' ');
    QHash<QString, QWidget *> parents { { QStringLiteral("Configform"), &window } };
    const QStringList rows = QString::fromUtf8(layoutTable).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &row : rows.mid(1)) {
        const QStringList cells = row.split(u'\t');
        QWidget *widget
            = makeWidget(cells[1], cells[8], quotedTexts(cells[7]), parents.value(cells[2]));
        widget->setFont(lookFont(cells[8]));
        widget->setGeometry(cells[3].toInt(), cells[4].toInt(), cells[5].toInt(), cells[6].toInt());
        widget->setVisible(!cells[9].startsWith(u"no") && !hiddenAtFirstFocus.contains(cells[0]));
        parents.insert(cells[0], widget);
    }
    QuitAtFirstFocus quit;
    app.installEventFilter(&quit);
    window.show();
    window.activateWindow();
    return app.exec();
}
