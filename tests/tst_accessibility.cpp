// What a screen reader says for the settings window's controls: each box the caption in front
// of it, also after a configuration has rewritten the caption; groups and buttons their captions.
#include "windowfixture.h"

#include <QAccessible>
#include <QTest>

using namespace skyframe;

namespace {

// The caption a screen reader gives a control: the label it is labelled by, else its own name.
QString caption(QWidget *widget)
{
    // Both the label's and the control's text go through the accessibility interface, not the
    // widget's properties, so the test hears what a screen reader would.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    // Each entry pairs a related interface with its relation; for a widget Qt lists here the
    // labels that have it as their buddy. Only the first label is read.
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? face->text(QAccessible::Name)
                            : labels.front().first->text(QAccessible::Name);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Captions must match to the last blank: the eyepiece row ends in a space, the aperture row in
    // its colon.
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
        // The escape is the micro sign, U+00B5; a Greek mu looks the same but would not compare
        // equal.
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
        // Edit3 and Edit4 serve configurations 3 and 4 under different captions, so these rows
        // fail if a rewrite reaches only the visible label.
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
        // For the reducer row the index is 2 already and no handler runs again; the other rows
        // change it a second time.
        window->RadioGroup1->setItemIndex(configuration);
        QWidget *widget = window->findChild<QWidget *>(control);
        QVERIFY(widget);
        // QTEST fetches the expected column itself. Fetching it into a local named caption would
        // hide the function called here.
        QTEST(caption(widget), "caption");
    }

    void subjectListIsDescribed()
    {
        WindowFixture window;
        // The window is never shown here, so the description has to be in place once the form is
        // built.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window->ComboBox1);
        QCOMPARE(face->text(QAccessible::Description), QString("Solar System object"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
