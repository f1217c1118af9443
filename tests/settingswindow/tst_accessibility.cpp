// What a screen reader says for the settings window's controls: each box the caption in front
// of it, also after a configuration has rewritten the caption; groups and buttons their captions.
#include "settingswindow/About.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace skyframe;

namespace {

// The caption a screen reader gives a control: the label it is labelled by, else its own name.
QString caption(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? face->text(QAccessible::Name)
                            : labels.front().first->text(QAccessible::Name);
}

// The controls that Tab visits, from the first focus round to it again; a radio button by its
// group's name.
QStringList tabRound(QWidget *start)
{
    QStringList names;
    start->setFocus(Qt::TabFocusReason);
    QWidget *focus = start;
    do {
        const QString name = focus->objectName().isEmpty() ? focus->parentWidget()->objectName()
                                                           : focus->objectName();
        if (names.isEmpty() || names.back() != name)
            names << name;
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
    } while (focus && focus != start && names.size() < 100);
    return names;
}

bool reportedShowing(QWidget *widget)
{
    return !QAccessible::queryAccessibleInterface(widget)->state().invisible;
}

const QStringList underTheGuide { "Edit6", "Edit7", "Edit8", "ComboBox1", "ComboBox2", "Button3" };

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void captions_data()
    {
        QTest::addColumn<int>("configuration");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("aperture box") << 0 << "Edit1"
                                      << "Aperture (mm) :";
        QTest::newRow("optic list") << 0 << "ComboBox5"
                                    << "Optic";
        QTest::newRow("camera list") << 0 << "ComboBox4"
                                     << "Digital Camera";
        QTest::newRow("focal length, read-only") << 0 << "Edit9"
                                                 << "Focal Length";
        QTest::newRow("pixel width") << 0 << "Edit13"
                                     << "Sensor Pixel size (\u00b5m) x";
        QTest::newRow("pixel height") << 0 << "Edit14"
                                      << "Sensor Pixel size (\u00b5m) y";
        QTest::newRow("Barlow factor") << 1 << "Edit5"
                                       << "Barlow x";
        QTest::newRow("reducer factor") << 2 << "Edit12"
                                        << "Reducer x";
        QTest::newRow("afocal eyepiece") << 3 << "Edit3"
                                         << "Eyepiece focal length (mm) : ";
        QTest::newRow("afocal camera lens") << 3 << "Edit4"
                                            << "Camera lens focal length (mm) : ";
        QTest::newRow("projection lens") << 4 << "Edit3"
                                         << "Focal length of projection lens (mm) : ";
        QTest::newRow("projection distance") << 4 << "Edit4"
                                             << "Distance from projection lens to film (mm) :";
        QTest::newRow("configuration group") << 0 << "RadioGroup1"
                                             << "Configuration:";
        QTest::newRow("About button") << 0 << "Button2"
                                      << "About";
        QTest::newRow("Save box") << 0 << "Savebox"
                                  << "Save";
    }
    void captions()
    {
        QFETCH(int, configuration);
        QFETCH(QString, control);
        WindowFixture window;
        QVERIFY(window.show());
        // Through the reducer first, so that the captions have been rewritten at least once.
        window->RadioGroup1->setItemIndex(2);
        window->RadioGroup1->setItemIndex(configuration);
        QWidget *widget = window->findChild<QWidget *>(control);
        QVERIFY(widget);
        QTEST(caption(widget), "caption");
    }

    // While the size guide covers the film-exposure area, Tab skips the controls under it and
    // screen readers are told that they are not showing; hiding the guide brings them back in
    // their places, and the order of the others does not change.
    void coveredControlsTakeNoFocus()
    {
        WindowFixture window;
        QVERIFY(window.show());
        QWidget *start = window->RadioGroup1->findChildren<QWidget *>().first();
        const QStringList covered = tabRound(start);
        for (const QString &name : underTheGuide + QStringList { "Label26", "Label16" }) {
            QVERIFY2(!covered.contains(name), qPrintable(name));
            QVERIFY2(!reportedShowing(window->findChild<QWidget *>(name)), qPrintable(name));
        }
        QVERIFY(covered.contains("Button4"));
        // Shown before they were covered, the boxes have their own windows, as under the old
        // panel: an error of a handler that a write runs is shown, not passed to the writer.
        QVERIFY(window->Edit6->hasOwnWindow());
        QVERIFY(window->Edit8->hasOwnWindow());

        QTest::mouseClick(window->Button4, Qt::LeftButton);
        const QStringList open = tabRound(start);
        for (const QString &name : underTheGuide)
            QVERIFY2(reportedShowing(window->findChild<QWidget *>(name)), qPrintable(name));
        QCOMPARE(open.mid(open.indexOf("Edit2"), 6),
                 QStringList({ "Edit2", "Edit6", "Edit7", "Edit8", "ComboBox1", "ComboBox2" }));
        QStringList others = open;
        for (const QString &name : underTheGuide)
            others.removeAll(name);
        QStringList coveredOthers = covered;
        coveredOthers.removeAll("Button4");
        coveredOthers.removeAll("ComboBox3");
        QCOMPARE(others, coveredOthers);
        QVERIFY(window.takeErrors().isEmpty());
    }

    // By keys the focus goes from one guide button to the other, never to a covered control.
    void guideButtonsHandTheFocusOver()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Button4->setFocus();
        QTest::keyClick(window->Button4, Qt::Key_Space);
        QVERIFY(window->Panel1->isHidden());
        QCOMPARE(QApplication::focusWidget(), window->Button3);
        QTest::keyClick(window->Button3, Qt::Key_Space);
        QVERIFY(!window->Panel1->isHidden());
        QCOMPARE(QApplication::focusWidget(), window->Button4);
    }

    void named_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("data-file list") << "FileListBox1"
                                        << "Data files";
        QTest::newRow("About text") << "AboutBox/Memo1"
                                    << "Help";
        QTest::newRow("About icon") << "AboutBox/ProgramIcon"
                                    << "Skyframe icon";
    }
    void named()
    {
        QFETCH(QString, control);
        WindowFixture window;
        TAboutBox about(&window.form());
        QWidget *widget = control.startsWith("AboutBox/")
            ? about.findChild<QWidget *>(control.section('/', 1))
            : window->findChild<QWidget *>(control);
        QVERIFY(widget);
        QTEST(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), "name");
    }

    void settingsWindowIsAWindow()
    {
        WindowFixture window;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&window.form());
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), QString("Skyframe Settings"));
        // Its controls are still its children.
        QVERIFY(face->childCount() > 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(window->Edit1)->parent(), face);
    }

    void subjectListIsDescribed()
    {
        WindowFixture window;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window->ComboBox1);
        QCOMPARE(face->text(QAccessible::Description), QString("Solar System object"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
