// The five configurations, the system focal length and f-ratio, the fields of view and the
// Dawes limit, with their "ERR", "Not Allowed" and "Too close" texts and their errors.
#include "calc/errors.h"
#include "settingswindow/calculations/state.h"
#include "windowfixture.h"

#include <QTest>

using namespace skyframe;

// The tests set the boxes and the configuration from the program instead of by keys, then read the
// labels and boxes that the handlers fill. Calculated values also live in the global state, which
// outlasts a single handler: later steps read the last focal length from there.
class ConfigurationTest : public QObject {
    Q_OBJECT

private slots:
    // Showing the window is enough to fill in the results; nothing is typed. 2032 / 203.2 gives
    // the f-ratio 10.00, and 116 / 203.2 gives the Dawes limit 0.57.
    void firstFocusShowsPrimeFocus()
    {
        WindowFixture window;
        QVERIFY(window.show());
        QCOMPARE(window->Label7->text(), QString("System focal length = 2032.0"));
        QCOMPARE(window->Edit6->text(), QString("10.00"));
        QCOMPARE(window->Edit9->text(), QString("2032.0"));
        QCOMPARE(window->Label9->text(), QString("1.0 x 0.7 degrees"));
        // 1000 x 1000 pixels of 9 micrometres.
        QCOMPARE(window->Label43->text(), QString("15.2 x 15.2 arc-minutes"));
        QCOMPARE(window->Label47->text(), QString("Dawes Limit (arc-secs)  0.57"));
        QCOMPARE(window->captionlabel->text(), QString("Prime Focus"));
        QVERIFY(window->Edit12->isHidden());
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The index is the item of RadioGroup1. The shown column lists the controls that the
    // configuration needs; the test expects the others of its set to be hidden. An f-ratio of ""
    // means that the box is blanked.
    void configurations_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("eyepiece"); // Edit3
        QTest::addColumn<QString>("lens"); // Edit4
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("focalLength"); // Label7
        QTest::addColumn<QString>("fRatio"); // Edit6
        QTest::addColumn<QString>("film"); // Label9
        QTest::addColumn<QStringList>("shown");

        const QStringList optics { "Label5", "Edit3", "Label6", "Edit4" };
        // The factor box starts at 2: 2032 x 2 = 4064, and 4064 / 203.2 = 20. The film field
        // halves and falls below one degree, so it is given in arc-minutes.
        QTest::newRow("barlow") << 1 << ""
                                << ""
                                << "Prime Focus with Barlow"
                                << "System focal length = 4064.0"
                                << "20.00"
                                << "30.5 x 20.3 arc-minutes" << QStringList { "Label10", "Edit5" };
        // The starting factor 0.63 gives 1280.16, shown as 1280.2. The shorter focal length widens
        // the field, which stays in degrees.
        QTest::newRow("reducer") << 2 << ""
                                 << ""
                                 << "Prime Focus with Reducer"
                                 << "System focal length = 1280.2"
                                 << "6.30"
                                 << "1.6 x 1.1 degrees" << QStringList { "Label10", "Edit12" };
        // The magnification is lens over eyepiece: 50 / 25 = 2, hence the same results as with the
        // Barlow.
        QTest::newRow("afocal 25 / 50") << 3 << "25"
                                        << "50"
                                        << "Afocal"
                                        << "System focal length = 4064.0"
                                        << "20.00"
                                        << "30.5 x 20.3 arc-minutes" << optics;
        // An empty box is no error message: the focal length and the film field say ERR, the
        // latter with a blank in front, which the comparison includes.
        QTest::newRow("afocal, lens missing") << 3 << "25"
                                              << ""
                                              << "Afocal"
                                              << "System focal length = ERR"
                                              << ""
                                              << " ERR" << optics;
        // The magnification is (distance - lens) / lens: (100 - 25) / 25 = 3, and 3 x 2032 = 6096.
        QTest::newRow("projection 25 / 100") << 4 << "25"
                                             << "100"
                                             << "Eyepiece Projection"
                                             << "System focal length = 6096.0"
                                             << "30.00"
                                             << "20.3 x 13.5 arc-minutes" << optics;
        // Here (25 - 25) / 25 is 0, which would leave no focal length. It has its own text, apart
        // from the negative case of the next row.
        QTest::newRow("projection distance equals lens") << 4 << "25"
                                                         << "25"
                                                         << "Eyepiece Projection"
                                                         << "System focal length = ERR"
                                                         << ""
                                                         << "Not Allowed" << optics;
        // (10 - 25) / 25 = -0.6: a negative magnification is refused instead of giving a negative
        // focal length.
        QTest::newRow("projection too close") << 4 << "25"
                                              << "10"
                                              << "Eyepiece Projection"
                                              << "System focal length = ERR"
                                              << ""
                                              << "Too close" << optics;
    }
    void configurations()
    {
        QFETCH(int, index);
        QFETCH(QStringList, shown);
        WindowFixture window;
        QVERIFY(window.show());
        QFETCH(QString, eyepiece);
        QFETCH(QString, lens);
        // Both boxes are filled while prime focus is still chosen, so the switch below calculates
        // with the complete input and the results belong to the chosen configuration.
        window->Edit3->write(eyepiece);
        window->Edit4->write(lens);
        window->RadioGroup1->setItemIndex(index);
        QTEST(window->captionlabel->text(), "caption");
        QTEST(window->Label7->text(), "focalLength");
        QTEST(window->Edit6->text(), "fRatio");
        QTEST(window->Label9->text(), "film");
        // All seven controls are checked in each row, so one left over from another configuration
        // fails too. isHidden asks for the control's own flag and not for that of its parents.
        // Label10 serves both the Barlow and the reducer, whose boxes are separate.
        for (const char *name :
             { "Label5", "Edit3", "Label6", "Edit4", "Label10", "Edit5", "Edit12" })
            QCOMPARE(!window->findChild<QWidget *>(name)->isHidden(), shown.contains(name));
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The Barlow or reducer factor enters its product with the focal length as read, at extended
    // precision; the aperture, the focal length and the product are held as doubles.
    void factorEntersTheProductAsRead_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("aperture"); // Edit1
        QTest::addColumn<QString>("focal"); // Edit2
        QTest::addColumn<QString>("factor"); // Edit5 or Edit12, the chosen configuration's
        QTest::addColumn<QString>("focalLength"); // Edit9
        QTest::addColumn<QString>("fRatio"); // Edit6
        QTest::addColumn<QStringList>("errors");

        // 0.0005 x 700 is held as the double just below 0.35.
        QTest::newRow("reducer 0.0005 on 60/700") << 2 << "60"
                                                  << "700"
                                                  << "0.0005"
                                                  << "0.3"
                                                  << "0.01" << QStringList();
        // The exact product is 1.422E43; the digits ending in 99 come from holding it as a double.
        // The f-ratio is that product over 203.2, shown to more digits because it is not rounded
        // to a double first.
        QTest::newRow("Barlow 1E40 at 1422") << 1 << "203.2"
                                             << "1422"
                                             << "1E40"
                                             << "1.4219999999999999E43"
                                             << "6.99803149606299204E40" << QStringList();
        // The product of a factor below the double range is a non-zero subnormal: the
        // calculation goes on, and the pixel scale divides by the focal length shown as "0.0".
        QTest::newRow("reducer 2e-324")
            << 2 << "203.2"
            << "2032"
            << "2e-324"
            << "0.0"
            << "0.00" << QStringList { "Floating point division by zero." };
        // The aperture is held: below the double range it is 0, and the f-ratio divides by it.
        QTest::newRow("aperture 2e-324 held as 0")
            << 0 << "2e-324"
            << "2032"
            << ""
            << "2032.0"
            << "10.00" << QStringList { "Floating point division by zero." };
    }
    void factorEntersTheProductAsRead()
    {
        QFETCH(int, index);
        QFETCH(QString, aperture);
        QFETCH(QString, focal);
        QFETCH(QString, factor);
        WindowFixture window;
        QVERIFY(window.show());
        // The configuration comes first, so each write below is already calculated with the
        // product under test. The factor comes last, because the final results must come from it.
        window->RadioGroup1->setItemIndex(index);
        window->Edit1->write(aperture);
        window->Edit2->write(focal);
        // The Barlow and the reducer have separate boxes. With index 0 there is no factor, and the
        // row's empty text is not written anywhere.
        if (index == 1)
            window->Edit5->write(factor);
        else if (index == 2)
            window->Edit12->write(factor);
        QTEST(window->Edit9->text(), "focalLength");
        QTEST(window->Edit6->text(), "fRatio");
        // The messages of all the writes are compared at once, so an error from a step in between
        // fails the row as well.
        QTEST(window.takeErrors(), "errors");
    }

    // Label5 and Label6 are shared by the two eyepiece configurations, each of which must write
    // its own wording. Going straight from one to the other shows that the texts of the first do
    // not stay.
    void captionsOfTheEyepieceConfigurations()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->RadioGroup1->setItemIndex(3);
        QCOMPARE(window->Label5->text(), QString("Eyepiece focal length (mm) : "));
        QCOMPARE(window->Label6->text(), QString("Camera lens focal length (mm) : "));
        window->RadioGroup1->setItemIndex(4);
        QCOMPARE(window->Label5->text(), QString("Focal length of projection lens (mm) : "));
        QCOMPARE(window->Label6->text(), QString("Distance from projection lens to film (mm) :"));
        window->RadioGroup1->setItemIndex(1);
        QCOMPARE(window->Label10->text(), QString("Barlow x"));
    }

    // The unit follows the size of the field, and both sides of a pair share one unit.
    void fieldsOfView_data()
    {
        QTest::addColumn<QString>("focalLength"); // Edit2
        QTest::addColumn<QString>("film");
        QTest::addColumn<QString>("sensor");
        // The width is about 1.02 degrees, so the height stays in degrees as 0.7 although alone it
        // would be about 41 arc-minutes.
        QTest::newRow("degrees, the height below one") << "2032"
                                                       << "1.0 x 0.7 degrees"
                                                       << "15.2 x 15.2 arc-minutes";
        QTest::newRow("arc-seconds") << "200000"
                                     << "37.1 x 24.8 arc-seconds"
                                     << "9.3 x 9.3 arc-seconds";
        // The sizes are those of the first row with the sign turned: 3654.2 arc-seconds are 1.0
        // degrees and 913.6 are 15.2 arc-minutes. A negative value lies below the limits of the
        // larger units, so the smallest one is used.
        QTest::newRow("negative, always arc-seconds") << "-2032"
                                                      << "-3654.2 x -2436.2 arc-seconds"
                                                      << "-913.6 x -913.6 arc-seconds";
    }
    void fieldsOfView()
    {
        QFETCH(QString, focalLength);
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit2->write(focalLength);
        QTEST(window->Label9->text(), "film");
        QTEST(window->Label43->text(), "sensor");
    }

    void dawesLine_data()
    {
        QTest::addColumn<QString>("aperture");
        QTest::addColumn<QString>("dawes");
        // 116 / 100 = 1.16.
        QTest::newRow("number") << "100"
                                << "Dawes Limit (arc-secs)  1.16";
        QTest::newRow("empty") << ""
                               << "Dawes Limit (arc-secs)  ERR";
        // The limit is shown as computed from the aperture as read, not held: 116 / 800 is
        // 0.145 to 18 digits, where the double would be just below it.
        QTest::newRow("800: 0.145 rounds up") << "800"
                                              << "Dawes Limit (arc-secs)  0.15";
        // Held as a double this aperture rounds to the smallest subnormal, not to 0, so the
        // f-ratio can still be divided by it and no message appears. 116 / 4.9e-324 is about
        // 2.37E325, far above the largest double but within extended precision.
        QTest::newRow("4.9e-324: beyond the double range, no overflow")
            << "4.9e-324"
            << "Dawes Limit (arc-secs)  2.37E325";
    }
    void dawesLine()
    {
        QFETCH(QString, aperture);
        WindowFixture window;
        QVERIFY(window.show());
        // The camera handler runs the fields with whatever the aperture box holds.
        window->Edit1->write(aperture);
        QTEST(window->Label47->text(), "dawes");
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The division fails before its result is stored, so the f-ratio line and box keep what they
    // showed, while the focal length, which does not need the aperture, is still right.
    void apertureOfZeroStopsAtTheFRatio()
    {
        WindowFixture window;
        QVERIFY(window.show());
        const QString fRatioLine = window->Label8->text();
        window->Edit1->write("0");
        // This compares just the first message; it does not fix how many follow.
        QCOMPARE(window.takeErrors().first(), QString("Floating point division by zero."));
        QCOMPARE(window->Label7->text(), QString("System focal length = 2032.0"));
        QCOMPARE(window->Label8->text(), fRatioLine);
        QCOMPARE(window->Edit6->text(), QString("10.00"));
    }

    // A focal length of 0 is treated like an empty box: the results are blanked or say ERR, and no
    // division is tried. An aperture of 0, in contrast, raises the error.
    void focalLengthOfZeroBlanksWithoutAMessage()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit2->write("0");
        QCOMPARE(window->Label7->text(), QString("System focal length = ERR"));
        QCOMPARE(window->Edit9->text(), QString());
        QCOMPARE(window->Edit6->text(), QString());
        // The fields that follow still work from the last focal length that got through.
        QCOMPARE(window->Label9->text(), QString("1.0 x 0.7 degrees"));
        QVERIFY(window.takeErrors().isEmpty());
    }

    void fieldsBeforeAnyFocalLengthDivideByZero()
    {
        WindowFixture window;
        // Set after the window has been built, so that its construction cannot overwrite the
        // values. The window is not shown, because the first calculation would store a real focal
        // length. The magnification of 1 leaves the zero focal length as the cause of the error.
        state.Magnification = 1;
        state.SystemFocalLength = 0;
        // Called directly and not through a control, the calculation lets the exception reach its
        // caller, so the test expects the exception itself and not a message in takeErrors.
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, window->Calcfield(nullptr));
    }
};

QTEST_MAIN(ConfigurationTest)
#include "tst_configuration.moc"
