// Image size and pixel scale: the worked examples, the fixed(P,D) texts, the per-axis
// "ERR", the blank texts, the visibility of the two pixel lines, the unit change, and the errors
// in the order of the steps.
#include "calc/errors.h"
#include "windowfixture.h"

#include <QSignalBlocker>
#include <QTest>

using namespace skyframe;

namespace {

// The values are the item indexes of RadioGroup2, so their order must stay that of the buttons.
// The data rows and comparisons wrap them in int(), because a QTest column declared as int takes
// no other type and QCOMPARE wants the same type on both sides.
enum Unit { Degrees = 0, ArcMinutes, ArcSeconds };

// A text set without running the box's handler (the check would cut a rejected text back), for
// the methods called directly.
void setQuietly(EditBox *box, const QString &text)
{
    // While the blocker lives the box emits no signals, so setText reaches no slot. Its destructor
    // restores the earlier state at the closing brace. The labels therefore keep their old texts
    // until the test calls a method itself.
    const QSignalBlocker blocker(box);
    box->setText(text);
}

// Runs the call and hands back the text of the ConversionError it throws. A call that succeeds
// gives a fixed text that matches no expected message, so the comparison fails with a readable
// result. Exceptions of other types pass through to the test.
template<typename Call> QString conversionMessage(Call call)
{
    try {
        call();
    } catch (const ConversionError &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no conversion error");
}

// No result line has this text, so a label still holding it after a run was not written by that
// run.
const QString sentinel = QStringLiteral("as it was");

// Marks the four result labels, to see which ones a run writes.
void markResults(WindowFixture &window)
{
    // Label22 is the size on film, Label23 the size on the enlargement, Label29 the pixel coverage
    // and Label30 the arc-seconds per pixel. ImageCalculate writes the first three and
    // pixelcalculate the last one, which is why tests can tell the two methods apart by the labels
    // left unchanged.
    for (Label *label : { window->Label22, window->Label23, window->Label29, window->Label30 })
        label->write(sentinel);
}

} // namespace

// Each test function builds its own WindowFixture, so no box text or label carries over from one
// test or data row to the next. Inputs arrive in two ways: write() on a box goes through the
// window's handlers, whose errors are collected by takeErrors(), while setQuietly() followed by a
// direct call lets the exception reach the test itself.
class ImageSizeTest : public QObject {
    Q_OBJECT

private slots:
    // The object size box starts empty with the test data (its size-guide entry has no size).
    void startUpShowsTheBlankTexts()
    {
        WindowFixture window;
        QVERIFY(window.show());
        // With no object size ImageCalculate can only blank its three lines, so the ERR texts
        // below follow from this empty box.
        QCOMPARE(window->Edit11->text(), QString());
        QCOMPARE(window->RadioGroup2->itemIndex(), int(ArcMinutes));
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor          ERR"));
        QCOMPARE(window->Label23->text(), QString("On Enlargement          ERR"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage          ERR"));
        // The scale needs no object size. With the starting 9 um pixels and 2032.0 mm it is
        // 206.265 * 9 / 2032 = 0.9136, shown as 0.91 on both axes.
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          0.91 x 0.91"));
        QVERIFY(!window->Label29->isHidden());
        QVERIFY(!window->Label30->isHidden());
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The expected texts fit a film size of 2 * F * tan(a / 2) mm, an enlarged size of E times
    // that, a coverage of 1000 times the film size over the pixel size in um, and a scale of
    // 206.265 * pixel size / F. Each row gives the six inputs first and then the four label texts,
    // in the order of the columns.
    void results_data()
    {
        QTest::addColumn<QString>("focalLength"); // Edit9, F
        QTest::addColumn<QString>("enlargement"); // Edit10, E
        QTest::addColumn<QString>("size"); // Edit11, a
        QTest::addColumn<int>("unit"); // RadioGroup2
        QTest::addColumn<QString>("width"); // Edit13, w
        QTest::addColumn<QString>("height"); // Edit14, v
        QTest::addColumn<QString>("onFilm"); // Label22
        QTest::addColumn<QString>("enlarged"); // Label23
        QTest::addColumn<QString>("coverage"); // Label29
        QTest::addColumn<QString>("scale"); // Label30

        // 31 arc-minutes are 0.51667 degrees or 0.0090175 radians, so the film size is 18.3236 mm.
        // Times 4.28 that is 78.425, shown with one decimal, and 18323.6 um / 9 um gives 2035.96,
        // shown as 2036.
        QTest::newRow("worked example: 31 arc-minutes at 2032 mm, 9 um")
            << "2032.0"
            << "4.28"
            << "31" << int(ArcMinutes) << "9"
            << "9"
            << "On Film/Sensor       18.32 mm"
            << "On Enlargement       78.4 mm"
            << "Pixel coverage         2036 x 2036"
            << "Arc-secs/pixel          0.91 x 0.91";
        // An empty pixel size puts ERR on its own axis and leaves the other axis computed. This is
        // a complete run, not the blanked line, which shows a single ERR after one more space.
        QTest::newRow("pixel height empty") << "2032.0"
                                            << "4.28"
                                            << "31" << int(ArcMinutes) << "9"
                                            << ""
                                            << "On Film/Sensor       18.32 mm"
                                            << "On Enlargement       78.4 mm"
                                            << "Pixel coverage         2036 x ERR"
                                            << "Arc-secs/pixel          0.91 x ERR";
        QTest::newRow("pixel width empty") << "2032.0"
                                           << "4.28"
                                           << "31" << int(ArcMinutes) << ""
                                           << "9"
                                           << "On Film/Sensor       18.32 mm"
                                           << "On Enlargement       78.4 mm"
                                           << "Pixel coverage         ERR x 2036"
                                           << "Arc-secs/pixel          ERR x 0.91";
        // Even with both axes ERR the two sizes in millimetres are still shown, since they do not
        // depend on the pixels.
        QTest::newRow("both pixel sizes empty") << "2032.0"
                                                << "4.28"
                                                << "31" << int(ArcMinutes) << ""
                                                << ""
                                                << "On Film/Sensor       18.32 mm"
                                                << "On Enlargement       78.4 mm"
                                                << "Pixel coverage         ERR x ERR"
                                                << "Arc-secs/pixel          ERR x ERR";
        // 45 / 3600 = 0.0125 degrees, which makes 0.4433 mm on film, 1.897 mm enlarged and 49.26
        // pixels.
        QTest::newRow("45 arc-seconds") << "2032.0"
                                        << "4.28"
                                        << "45" << int(ArcSeconds) << "9"
                                        << "9"
                                        << "On Film/Sensor       0.44 mm"
                                        << "On Enlargement       1.9 mm"
                                        << "Pixel coverage         49 x 49"
                                        << "Arc-secs/pixel          0.91 x 0.91";
        // The film size is 4064 * tan(1 degree) = 70.937 mm. The plain product of F and the angle
        // would be 70.930 and show as 70.93, so this row also pins the tangent of the half angle.
        // The coverage of 14187 has five digits before the point, more than the four kept, and
        // turns to 1.419E4.
        QTest::newRow("2 degrees, 5 um: coverage in scientific form")
            << "2032.0"
            << "4.28"
            << "2" << int(Degrees) << "5"
            << "5"
            << "On Film/Sensor       70.94 mm"
            << "On Enlargement       303.6 mm"
            << "Pixel coverage         1.419E4 x 1.419E4"
            << "Arc-secs/pixel          0.51 x 0.51";
        // tan(45 degrees) is 1, so the film size is twice the focal length, 1234.567 mm. It is
        // rounded to five significant digits, 1234.6, and then padded to two decimals, giving
        // 1234.60 and not 1234.57. The enlarged size, 5283.947, keeps its one decimal.
        QTest::newRow("size 1234.567 mm keeps two decimals")
            << "617.2835"
            << "4.28"
            << "90" << int(Degrees) << "9"
            << "9"
            << "On Film/Sensor       1234.60 mm"
            << "On Enlargement       5283.9 mm"
            << "Pixel coverage         1.372E5 x 1.372E5"
            << "Arc-secs/pixel          3.01 x 3.01";
        // Five significant digits leave no decimals of 12345.67, hence 12346.00. The enlarged size
        // is taken from the unrounded value: 12345.67 * 4.28 = 52839.47, while 12346 * 4.28 would
        // show as 52840.9. It also shows six digits where the film size is held to five.
        QTest::newRow("size 12345.67 mm") << "6172.835"
                                          << "4.28"
                                          << "90" << int(Degrees) << "9"
                                          << "9"
                                          << "On Film/Sensor       12346.00 mm"
                                          << "On Enlargement       52839.5 mm"
                                          << "Pixel coverage         1.372E6 x 1.372E6"
                                          << "Arc-secs/pixel          0.30 x 0.30";
        // 206.265 * 9 / 50 = 37.128. The scale keeps three significant digits, so it becomes 37.1
        // and is padded to 37.10.
        QTest::newRow("scale 37.128 as 37.10") << "50.0"
                                               << "4.28"
                                               << "31" << int(ArcMinutes) << "9"
                                               << "9"
                                               << "On Film/Sensor       0.45 mm"
                                               << "On Enlargement       1.9 mm"
                                               << "Pixel coverage         50 x 50"
                                               << "Arc-secs/pixel          37.10 x 37.10";
        // 206.265 * 10 / 1 = 2062.65 has four digits before the point, one more than the three
        // kept, so it goes to scientific form. The other lines round small values: 0.0090 mm to
        // 0.01, 0.0386 mm to 0.0 and 0.90 pixels to 1.
        QTest::newRow("scale 2062.65 as 2.06E3") << "1.0"
                                                 << "4.28"
                                                 << "31" << int(ArcMinutes) << "10"
                                                 << "10"
                                                 << "On Film/Sensor       0.01 mm"
                                                 << "On Enlargement       0.0 mm"
                                                 << "Pixel coverage         1 x 1"
                                                 << "Arc-secs/pixel          2.06E3 x 2.06E3";
        // The axes are computed apart, width first. Halving the height from 9 to 4.5 um doubles
        // its coverage to 4072 and halves its scale from 0.9136 to 0.4568, shown as 0.46.
        QTest::newRow("different pixel width and height") << "2032.0"
                                                          << "4.28"
                                                          << "31" << int(ArcMinutes) << "9"
                                                          << "4.5"
                                                          << "On Film/Sensor       18.32 mm"
                                                          << "On Enlargement       78.4 mm"
                                                          << "Pixel coverage         2036 x 4072"
                                                          << "Arc-secs/pixel          0.91 x 0.46";
        // The sign of the object size passes through the tangent to both sizes and the coverage.
        // The scale does not use the object size and stays positive.
        QTest::newRow("negative object size") << "2032.0"
                                              << "4.28"
                                              << "-31" << int(ArcMinutes) << "9"
                                              << "9"
                                              << "On Film/Sensor       -18.32 mm"
                                              << "On Enlargement       -78.4 mm"
                                              << "Pixel coverage         -2036 x -2036"
                                              << "Arc-secs/pixel          0.91 x 0.91";
        // A negative pixel size is computed like any other number and changes the sign of its own
        // axis alone.
        QTest::newRow("negative pixel width") << "2032.0"
                                              << "4.28"
                                              << "31" << int(ArcMinutes) << "-9"
                                              << "9"
                                              << "On Film/Sensor       18.32 mm"
                                              << "On Enlargement       78.4 mm"
                                              << "Pixel coverage         -2036 x 2036"
                                              << "Arc-secs/pixel          -0.91 x 0.91";
        // A size of 0 is a number, not an empty input, so the lines show zeros instead of the
        // blank texts.
        QTest::newRow("object size 0") << "2032.0"
                                       << "4.28"
                                       << "0" << int(ArcMinutes) << "9"
                                       << "9"
                                       << "On Film/Sensor       0.00 mm"
                                       << "On Enlargement       0.0 mm"
                                       << "Pixel coverage         0 x 0"
                                       << "Arc-secs/pixel          0.91 x 0.91";
        // The object size is left empty on purpose: ImageCalculate then blanks and returns before
        // it would divide by the width of 0. In the scale the pixel size is a factor, so 0 gives
        // 0.00 without an error.
        QTest::newRow("pixel size 0 scales to 0.00 x") << "2032.0"
                                                       << "4.28"
                                                       << "" << int(ArcMinutes) << "0"
                                                       << "9"
                                                       << "On Film/Sensor          ERR"
                                                       << "On Enlargement          ERR"
                                                       << "Pixel coverage          ERR"
                                                       << "Arc-secs/pixel          0.00 x 0.91";
        // The film size and the coverage do not need the enlargement, yet an empty Edit10 blanks
        // them too, because the three inputs are tested together before anything is computed.
        QTest::newRow("enlargement empty: the three ERR texts, the scale stays")
            << "2032.0"
            << ""
            << "31" << int(ArcMinutes) << "9"
            << "9"
            << "On Film/Sensor          ERR"
            << "On Enlargement          ERR"
            << "Pixel coverage          ERR"
            << "Arc-secs/pixel          0.91 x 0.91";
        QTest::newRow("object size empty") << "2032.0"
                                           << "4.28"
                                           << "" << int(ArcMinutes) << "9"
                                           << "9"
                                           << "On Film/Sensor          ERR"
                                           << "On Enlargement          ERR"
                                           << "Pixel coverage          ERR"
                                           << "Arc-secs/pixel          0.91 x 0.91";
        // The scale divides by the focal length, so without it both axes show ERR even though both
        // pixel sizes are given.
        QTest::newRow("focal length empty") << ""
                                            << "4.28"
                                            << "31" << int(ArcMinutes) << "9"
                                            << "9"
                                            << "On Film/Sensor          ERR"
                                            << "On Enlargement          ERR"
                                            << "Pixel coverage          ERR"
                                            << "Arc-secs/pixel          ERR x ERR";
        QTest::newRow("focal length empty, no pixel sizes") << ""
                                                            << "4.28"
                                                            << "31" << int(ArcMinutes) << ""
                                                            << ""
                                                            << "On Film/Sensor          ERR"
                                                            << "On Enlargement          ERR"
                                                            << "Pixel coverage          ERR"
                                                            << "Arc-secs/pixel          ERR x ERR";
    }
    void results()
    {
        QFETCH(QString, focalLength);
        QFETCH(QString, enlargement);
        QFETCH(QString, size);
        QFETCH(int, unit);
        QFETCH(QString, width);
        QFETCH(QString, height);
        WindowFixture window;
        QVERIFY(window.show());
        // The object size stays empty until last, so that no run before it computes a size.
        window->Edit11->write(QString());
        window->RadioGroup2->setItemIndex(unit);
        window->Edit10->write(enlargement);
        window->Edit13->write(width);
        window->Edit14->write(height);
        // This box is normally filled by the configuration. Writing it directly lets a row use any
        // focal length, and the results still follow its text.
        window->Edit9->write(focalLength);
        // The last write is the one that runs ImageCalculate with the row's complete set of
        // inputs.
        window->Edit11->write(size);
        // Errors raised inside a handler do not reach the test as exceptions but are gathered by
        // the fixture, so they have to be asked for.
        QCOMPARE(window.takeErrors(), QStringList());
        QTEST(window->Label22->text(), "onFilm");
        QTEST(window->Label23->text(), "enlarged");
        QTEST(window->Label29->text(), "coverage");
        QTEST(window->Label30->text(), "scale");

        // The same from direct calls of the two methods.
        markResults(window);
        // pixelcalculate has to bring back Label30 and leave the marked Label22 alone. The other
        // three are then restored by ImageCalculate, which shows that the texts came from these
        // calls and not from the earlier writes.
        window->pixelcalculate();
        QTEST(window->Label30->text(), "scale");
        QCOMPARE(window->Label22->text(), sentinel);
        window->ImageCalculate();
        QTEST(window->Label22->text(), "onFilm");
        QTEST(window->Label23->text(), "enlarged");
        QTEST(window->Label29->text(), "coverage");
    }

    // The size in degrees, the factor 180/pi, the size in radians and the image size are each
    // held as a double: pixel widths found by search, where the coverage lands next to a rounding
    // edge and keeping any of them at extended precision moves it across.
    void heldValues_data()
    {
        QTest::addColumn<QString>("size"); // arc-minutes, at 2032.0 mm
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("coverage");
        // 13 arc-minutes make about 7684.1 um on film. Divided by 9.00306 um that lies just under
        // 853.5 and rounds down to 853, while the untouched height of 9 um gives 853.8 and shows
        // 854.
        QTest::newRow("the factor 180/pi held") << "13"
                                                << "9.0030604300846964"
                                                << "Pixel coverage         853 x 854";
        // 19 arc-minutes make about 11230.6 um, and the width puts the quotient just under 1247.5,
        // shown as 1247. The height gives 1247.8 and shows 1248.
        QTest::newRow("the size in degrees held") << "19"
                                                  << "9.0025174734358551"
                                                  << "Pixel coverage         1247 x 1248";
        // Here the quotient sits at the upper side of 656.5 and rounds up to 657, the same as the
        // height with 656.8. A change of precision would show as 656 x 657.
        QTest::newRow("the size in radians held") << "10"
                                                  << "9.0035835004185198"
                                                  << "Pixel coverage         657 x 657";
    }
    void heldValues()
    {
        QFETCH(QString, size);
        QFETCH(QString, width);
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit11->write(size);
        // The width has 17 significant digits, enough to name one particular double. Shortening it
        // would move the quotient away from the rounding edge and the row would no longer tell the
        // two precisions apart.
        window->Edit13->write(width);
        QTEST(window->Label29->text(), "coverage");
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // The focal length box as the configuration leaves it: the results follow its text.
    void focalLengthFromTheConfiguration()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit11->write(QStringLiteral("31"));
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       18.32 mm"));
        // Twice the focal length doubles the film size and the coverage, 18.3236 to 36.647 mm and
        // 2036 to 4072 pixels, and halves the scale to 0.4568. No method is called here; the new
        // text of Edit9 brings the three lines up to date.
        window->RadioGroup1->setItemIndex(1); // Barlow x2: 4064.0 mm
        QCOMPARE(window->Edit9->text(), QString("4064.0"));
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       36.65 mm"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         4072 x 4072"));
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          0.46 x 0.46"));
        window->Edit2->write(QString()); // the configuration blanks Edit9
        QCOMPARE(window->Edit9->text(), QString());
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor          ERR"));
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          ERR x ERR"));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void blankTexts()
    {
        WindowFixture window;
        QVERIFY(window.show());
        markResults(window);
        // Hidden beforehand to show that Imageblank writes the text without making the line
        // visible; the check comes at the end of this block.
        window->Label29->hide();
        window->Imageblank();
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor          ERR"));
        QCOMPARE(window->Label23->text(), QString("On Enlargement          ERR"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage          ERR"));
        // The three blank texts have one length: a name of 14 characters, 10 spaces and ERR make
        // 27. The spaces are part of the text, so a change in the padding fails here.
        QCOMPARE(window->Label22->text().size(), 27);
        QCOMPARE(window->Label23->text().size(), 27);
        QCOMPARE(window->Label29->text().size(), 27);
        // Label30 belongs to pixelcalculate, so Imageblank must leave it alone.
        QCOMPARE(window->Label30->text(), sentinel);
        QVERIFY(window->Label29->isHidden());

        // ImageCalculate blanks with an empty input, and leaves the visibility as it is.
        window->Label22->write(sentinel);
        setQuietly(window->Edit10, QString());
        window->ImageCalculate();
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor          ERR"));
        QVERIFY(window->Label29->isHidden());
        QCOMPARE(window->Label30->text(), sentinel);
    }

    // An empty input blanks before any conversion: the rejected texts are never read.
    void emptyInputBeforeAnyConversion_data()
    {
        QTest::addColumn<QString>("focalLength");
        QTest::addColumn<QString>("enlargement");
        QTest::addColumn<QString>("size");
        QTest::newRow("Edit9 empty") << ""
                                     << "x"
                                     << "y";
        QTest::newRow("Edit10 empty") << "x"
                                      << ""
                                      << "y";
        QTest::newRow("Edit11 empty") << "x"
                                      << "y"
                                      << "";
    }
    void emptyInputBeforeAnyConversion()
    {
        QFETCH(QString, focalLength);
        QFETCH(QString, enlargement);
        QFETCH(QString, size);
        WindowFixture window;
        QVERIFY(window.show());
        markResults(window);
        setQuietly(window->Edit9, focalLength);
        setQuietly(window->Edit10, enlargement);
        setQuietly(window->Edit11, size);
        // The pixel width is a rejected text too, so the blanking also has to end the run before
        // the pixel sizes are read.
        setQuietly(window->Edit13, QStringLiteral("z"));
        window->ImageCalculate();
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor          ERR"));
        QCOMPARE(window->Label23->text(), QString("On Enlargement          ERR"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage          ERR"));
        QCOMPARE(window->Label30->text(), sentinel);
    }

    void completeRunsMakeTheLinesVisible()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit11->write(QStringLiteral("31"));
        window->Label29->hide();
        window->Label30->hide();
        // ImageCalculate shows Label29 again at the end of a complete run, and pixelcalculate does
        // the same for Label30. Neither touches the visibility of the other's line.
        window->ImageCalculate();
        QVERIFY(!window->Label29->isHidden());
        QVERIFY(window->Label30->isHidden()); // not ImageCalculate's line
        window->pixelcalculate();
        QVERIFY(!window->Label30->isHidden());

        // With ERR values the runs are still complete.
        window->Label29->hide();
        window->Label30->hide();
        setQuietly(window->Edit13, QString());
        setQuietly(window->Edit14, QString());
        // With both pixel sizes empty the run still reaches its end, so the line becomes visible.
        // That is the difference from Imageblank, which leaves a hidden line hidden.
        window->ImageCalculate();
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         ERR x ERR"));
        QVERIFY(!window->Label29->isHidden());
        setQuietly(window->Edit9, QString());
        window->pixelcalculate();
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          ERR x ERR"));
        QVERIFY(!window->Label30->isHidden());

        // A run that fails makes nothing visible.
        window->Label29->hide();
        window->Label30->hide();
        setQuietly(window->Edit9, QStringLiteral("2032.0"));
        setQuietly(window->Edit13, QStringLiteral("0"));
        setQuietly(window->Edit14, QStringLiteral("x"));
        // The width of 0 is reported and not the rejected height, so the width's coverage is
        // divided out before the height is converted. Reading both texts first would throw
        // ConversionError here.
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, window->ImageCalculate());
        QVERIFY(window->Label29->isHidden());
        // In the scale the width of 0 is no error and gives 0.00, so the run goes on to the height
        // and fails at its conversion. The line stays hidden because it is shown only after both
        // axes are done.
        QVERIFY_THROWS_EXCEPTION(ConversionError, window->pixelcalculate());
        QVERIFY(window->Label30->isHidden());
    }

    void unitChangeRecalculatesTheImageOnly()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit11->write(QStringLiteral("31"));
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       18.32 mm"));
        // The marked and hidden Label30 shows whether pixelcalculate runs on a unit change. It
        // must not, as the scale does not depend on the unit of the object size.
        window->Label30->write(sentinel);
        window->Label30->hide();
        // The number 31 stays and only its unit changes. 31 / 3600 degrees give 0.3054 mm, and 31
        // full degrees give 4064 * tan(15.5 degrees) = 1127.05 mm, which five significant digits
        // turn into 1127.00.
        window->RadioGroup2->setItemIndex(ArcSeconds);
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       0.31 mm"));
        QCOMPARE(window->Label23->text(), QString("On Enlargement       1.3 mm"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         34 x 34"));
        window->RadioGroup2->setItemIndex(Degrees);
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       1127.00 mm"));
        QCOMPARE(window->Label23->text(), QString("On Enlargement       4823.8 mm"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         1.252E5 x 1.252E5"));
        window->RadioGroup2->setItemIndex(ArcMinutes);
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       18.32 mm"));
        QCOMPARE(window->Label30->text(), sentinel);
        QVERIFY(window->Label30->isHidden());
        QCOMPARE(window.takeErrors(), QStringList());
        // The click handler runs ImageCalculate and nothing else.
        window->Label22->write(sentinel);
        window->RadioGroup2Click(nullptr);
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       18.32 mm"));
        QCOMPARE(window->Label30->text(), sentinel);
    }

    // No unit chosen: the size is taken as degrees.
    void noUnitMeansDegrees()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit11->write(QStringLiteral("31"));
        // Clearing the choice does not recalculate: the label still has the value for arc-minutes.
        // The direct call is needed to see which unit the method takes for index -1.
        window->RadioGroup2->setItemIndex(-1);
        QCOMPARE(window->RadioGroup2->itemIndex(), -1);
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       18.32 mm"));
        window->ImageCalculate();
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       1127.00 mm"));
    }

    // The pixel lines on the camera's own writes of the pixel sizes.
    void pixelSizeTypedUpdatesAtOnce()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit11->write(QStringLiteral("31"));
        // Doubling the width from 9 to 18 um halves its coverage, 18323.6 / 18 = 1018, and doubles
        // its scale to 1.83. The height keeps its values.
        window->Edit13->write(QStringLiteral("18"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         1018 x 2036"));
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          1.83 x 0.91"));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // pixelcalculate accepts two texts of Edit9 as having no focal length, the empty one and ERR,
    // and then shows ERR on both axes. Any other text is converted, but not before a pixel size is
    // there to use it.
    void pixelcalculateTestsTheFocalLengthText_data()
    {
        QTest::addColumn<QString>("focalLength");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("scale");
        QTest::newRow("Edit9 ERR") << "ERR"
                                   << "9"
                                   << "9"
                                   << "Arc-secs/pixel          ERR x ERR";
        QTest::newRow("Edit9 empty") << ""
                                     << "9"
                                     << "9"
                                     << "Arc-secs/pixel          ERR x ERR";
        // An empty pixel size is tested before the focal length is converted.
        QTest::newRow("rejected Edit9, no pixel sizes") << "x"
                                                        << ""
                                                        << ""
                                                        << "Arc-secs/pixel          ERR x ERR";
        QTest::newRow("height empty only") << "2032.0"
                                           << "9"
                                           << ""
                                           << "Arc-secs/pixel          0.91 x ERR";
    }
    void pixelcalculateTestsTheFocalLengthText()
    {
        QFETCH(QString, focalLength);
        QFETCH(QString, width);
        QFETCH(QString, height);
        WindowFixture window;
        QVERIFY(window.show());
        window->Label30->write(sentinel);
        setQuietly(window->Edit9, focalLength);
        setQuietly(window->Edit13, width);
        setQuietly(window->Edit14, height);
        window->pixelcalculate();
        QTEST(window->Label30->text(), "scale");
    }

    void pixelcalculateOfLowerCaseErr()
    {
        WindowFixture window;
        QVERIFY(window.show());
        // The comparison with ERR is case-sensitive, so the lower-case text goes on to the
        // conversion and is rejected there.
        setQuietly(window->Edit9, QStringLiteral("err"));
        QCOMPARE(conversionMessage([&] { window->pixelcalculate(); }),
                 QString("'err' is not a valid floating point value"));
    }

    // Conversion errors in the order of the steps: what was written before stays, the rest keeps
    // its old text.
    void conversionErrorsInTheOrderOfTheSteps_data()
    {
        QTest::addColumn<QString>("focalLength");
        QTest::addColumn<QString>("enlargement");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("imageMessage"); // ImageCalculate
        QTest::addColumn<bool>("sizesWritten"); // Label22 and Label23
        QTest::addColumn<QString>("pixelMessage"); // pixelcalculate, empty for none
        QTest::addColumn<QString>("scale");
        // Builds the expected text around the rejected input, which appears unchanged between the
        // quotes, including a blank or an apostrophe of its own.
        const auto message = [](const char *text) {
            return QStringLiteral("'%1' is not a valid floating point value").arg(text);
        };
        QTest::newRow("Edit13 rejected") << "2032.0"
                                         << "4.28"
                                         << "31"
                                         << "9x"
                                         << "9" << message("9x") << true << message("9x") << "";
        QTest::newRow("Edit14 rejected") << "2032.0"
                                         << "4.28"
                                         << "31"
                                         << "9"
                                         << "9x" << message("9x") << true << message("9x") << "";
        QTest::newRow("Edit13 before Edit14") << "2032.0"
                                              << "4.28"
                                              << "31"
                                              << "a"
                                              << "b" << message("a") << true << message("a") << "";
        // The empty width gives ERR and is no reason to stop, so the height is still converted and
        // reported.
        QTest::newRow("Edit14 rejected, Edit13 empty")
            << "2032.0"
            << "4.28"
            << "31"
            << ""
            << "b" << message("b") << true << message("b") << "";
        QTest::newRow("Edit9 rejected") << "f"
                                        << "4.28"
                                        << "31"
                                        << "9"
                                        << "9" << message("f") << false << message("f") << "";
        // With five rejected texts the first one converted is named by both methods, which shows
        // that each begins with the focal length.
        QTest::newRow("Edit9 before the others")
            << "f"
            << "e"
            << "a"
            << "w"
            << "v" << message("f") << false << message("f") << "";
        // pixelcalculate reads neither the enlargement nor the object size, so it succeeds here
        // and the scale column is used.
        QTest::newRow("Edit10 before Edit11") << "2032.0"
                                              << "e"
                                              << "a"
                                              << "9"
                                              << "9" << message("e") << false << ""
                                              << "Arc-secs/pixel          0.91 x 0.91";
        QTest::newRow("Edit11 rejected") << "2032.0"
                                         << "4.28"
                                         << "31'"
                                         << "9"
                                         << "9" << message("31'") << false << ""
                                         << "Arc-secs/pixel          0.91 x 0.91";
        // Only pixelcalculate knows the "ERR" text.
        QTest::newRow("Edit9 ERR") << "ERR"
                                   << "4.28"
                                   << "31"
                                   << "9"
                                   << "9" << message("ERR") << false << ""
                                   << "Arc-secs/pixel          ERR x ERR";
        QTest::newRow("Edit9 before Edit13 in pixelcalculate")
            << "f"
            << "4.28"
            << "31"
            << "w"
            << "9" << message("f") << false << message("f") << "";
        // Emptiness is tested on the text as it stands, without trimming. A single space counts as
        // an input and fails at the conversion.
        QTest::newRow("a blank is not empty") << "2032.0"
                                              << "4.28"
                                              << "31"
                                              << " "
                                              << "9" << message(" ") << true << message(" ") << "";
    }
    void conversionErrorsInTheOrderOfTheSteps()
    {
        QFETCH(QString, focalLength);
        QFETCH(QString, enlargement);
        QFETCH(QString, size);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, sizesWritten);
        QFETCH(QString, pixelMessage);
        WindowFixture window;
        QVERIFY(window.show());
        markResults(window);
        setQuietly(window->Edit9, focalLength);
        setQuietly(window->Edit10, enlargement);
        setQuietly(window->Edit11, size);
        setQuietly(window->Edit13, width);
        setQuietly(window->Edit14, height);

        // The first call checks the type of the exception and the second its message. Calling
        // twice is harmless, as a failed run changes no input and writes the same sizes again.
        QVERIFY_THROWS_EXCEPTION(ConversionError, window->ImageCalculate());
        QTEST(conversionMessage([&] { window->ImageCalculate(); }), "imageMessage");
        QCOMPARE(window->Label22->text(),
                 sizesWritten ? QString("On Film/Sensor       18.32 mm") : sentinel);
        QCOMPARE(window->Label23->text(),
                 sizesWritten ? QString("On Enlargement       78.4 mm") : sentinel);
        // Each row fails before the coverage line is complete, so Label29 is never written, not
        // even with the width already done.
        QCOMPARE(window->Label29->text(), sentinel);

        if (pixelMessage.isEmpty()) {
            window->pixelcalculate();
            QTEST(window->Label30->text(), "scale");
        } else {
            // Where a message is expected the scale column is empty and not looked at; the label
            // has to keep its mark instead.
            QCOMPARE(conversionMessage([&] { window->pixelcalculate(); }), pixelMessage);
            QCOMPARE(window->Label30->text(), sentinel);
        }
    }

    // A pixel size of 0 through the box: the scale is 0.00, the coverage divides by zero after
    // the two sizes are written; the rest of the handler does not run.
    void pixelSizeZeroDividesByZero()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit11->write(QStringLiteral("31"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         2036 x 2036"));
        window->Label22->write(sentinel);
        window->Label23->write(sentinel);
        // The scale line shows the new 0.00 although the handler ends in an error, so
        // pixelcalculate has done its work before ImageCalculate fails. The message gathered from
        // the window ends in a full stop, which the exception's own text does not have.
        window->Edit14->write(QStringLiteral("0"));
        QCOMPARE(window.takeErrors(), QStringList { "Floating point division by zero." });
        QCOMPARE(window->Label30->text(), QString("Arc-secs/pixel          0.91 x 0.00"));
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       18.32 mm"));
        QCOMPARE(window->Label23->text(), QString("On Enlargement       78.4 mm"));
        // The width's 2036 is computed before the height fails, but the line is written in one
        // piece, so the old text for both axes remains.
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         2036 x 2036"));

        // With an image size of 0 as well, 0 / 0.
        window->Edit11->write(QStringLiteral("0"));
        // The film size is 0 now. The width gives 0 / 9 = 0 without trouble and the height gives 0
        // / 0, which is reported as an invalid operation and not as a division by zero. The list
        // has one entry because the earlier error was already taken.
        QCOMPARE(window.takeErrors(), QStringList { "Invalid floating point operation." });
        QCOMPARE(window->Label22->text(), QString("On Film/Sensor       0.00 mm"));
        QCOMPARE(window->Label23->text(), QString("On Enlargement       0.0 mm"));
        QCOMPARE(window->Label29->text(), QString("Pixel coverage         2036 x 2036"));
    }

    // The two methods react differently to a zero: the pixel size is the divisor of the coverage
    // but a factor in the scale, and the focal length is a factor in the image size but the
    // divisor of the scale. The smallest positive double is about 4.9E-324, so a width of 2e-324
    // rounds to 0 on reading and divides by zero.
    void zerosOfADirectCall_data()
    {
        QTest::addColumn<QString>("focalLength");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("imageError"); // ImageCalculate, empty for none
        QTest::addColumn<QString>("pixelError"); // pixelcalculate, empty for none
        QTest::newRow("pixel width 0") << "2032.0"
                                       << "31"
                                       << "0"
                                       << "Floating point division by zero"
                                       << "";
        QTest::newRow("pixel width 0, object size 0") << "2032.0"
                                                      << "0"
                                                      << "0"
                                                      << "Invalid floating point operation"
                                                      << "";
        // The image size is 0 mm and the coverage 0 / 9 = 0, a normal result. The scale divides 9
        // um by a focal length of 0 and fails.
        QTest::newRow("focal length 0.0") << "0.0"
                                          << "31"
                                          << "9"
                                          << ""
                                          << "Floating point division by zero";
        // Both methods meet 0 / 0 here, ImageCalculate with a film size of 0 over a width of 0 and
        // pixelcalculate with a width of 0 over a focal length of 0.
        QTest::newRow("focal length 0.0, pixel width 0") << "0.0"
                                                         << "31"
                                                         << "0"
                                                         << "Invalid floating point operation"
                                                         << "Invalid floating point operation";
        // 5400 arc-minutes are 90 degrees, so the size would be 2 * 1E308, above the largest
        // double of about 1.8E308. The scale divides by the same focal length and only becomes
        // very small, which is no error.
        QTest::newRow("focal length 1E308, 90 degrees: the image size overflows")
            << "1E308"
            << "5400"
            << "9"
            << "Floating point overflow"
            << "";
        // The inputs are held: a pixel width below the double range is 0.
        QTest::newRow("pixel width 2e-324 held as 0") << "2032.0"
                                                      << "31"
                                                      << "2e-324"
                                                      << "Floating point division by zero"
                                                      << "";
        // 1E400 does not fit a double, so the overflow arises on reading the text and both methods
        // report it. In the row with 1E308 the text is readable and the overflow comes from the
        // calculation.
        QTest::newRow("focal length beyond the double range") << "1E400"
                                                              << "31"
                                                              << "9"
                                                              << "Floating point overflow"
                                                              << "Floating point overflow";
    }
    void zerosOfADirectCall()
    {
        QFETCH(QString, focalLength);
        QFETCH(QString, size);
        QFETCH(QString, width);
        QFETCH(QString, imageError);
        QFETCH(QString, pixelError);
        WindowFixture window;
        QVERIFY(window.show());
        setQuietly(window->Edit9, focalLength);
        setQuietly(window->Edit11, size);
        setQuietly(window->Edit13, width);
        markResults(window);
        // Returns the message of a floating point error, or an empty string when the call ends
        // normally, which compares equal to the empty column of the row. A ConversionError is not
        // caught here and would end the test.
        const auto errorOf = [](auto call) {
            try {
                call();
            } catch (const FloatingPointError &error) {
                return QString::fromUtf8(error.what());
            }
            return QString();
        };
        QCOMPARE(errorOf([&] { window->ImageCalculate(); }), imageError);
        // An error must leave the marked line as it was, and a normal run must have replaced the
        // mark. The same pair of checks follows for pixelcalculate and Label30.
        if (imageError.isEmpty())
            QVERIFY(window->Label29->text() != sentinel);
        else
            QCOMPARE(window->Label29->text(), sentinel);
        QCOMPARE(errorOf([&] { window->pixelcalculate(); }), pixelError);
        if (pixelError.isEmpty())
            QVERIFY(window->Label30->text() != sentinel);
        else
            QCOMPARE(window->Label30->text(), sentinel);
    }

    // The steps build on each other, since each changes one or two boxes and the rest keep the
    // texts of the step before. Moving or removing one changes which operands the later calls see.
    void errorTypesOfADirectCall()
    {
        WindowFixture window;
        QVERIFY(window.show());
        setQuietly(window->Edit11, QStringLiteral("31"));
        setQuietly(window->Edit13, QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, window->ImageCalculate());
        setQuietly(window->Edit11, QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(InvalidOperationError, window->ImageCalculate());
        setQuietly(window->Edit9, QStringLiteral("0.0"));
        setQuietly(window->Edit13, QStringLiteral("9"));
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, window->pixelcalculate());
        setQuietly(window->Edit13, QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(InvalidOperationError, window->pixelcalculate());
        // The width is still 0 from the step before. The overflow is reported all the same,
        // because it arises while the focal length is being read and no quotient is formed.
        setQuietly(window->Edit9, QStringLiteral("1E400"));
        QVERIFY_THROWS_EXCEPTION(OverflowError, window->pixelcalculate());
        // Edit9 has to become readable again first, as it is converted before Edit13 and would
        // still give the overflow. The lambda is called on the spot, so the preparation and the
        // call form the one expression that the macro checks.
        QVERIFY_THROWS_EXCEPTION(ConversionError, [&] {
            setQuietly(window->Edit9, QStringLiteral("2032.0"));
            setQuietly(window->Edit13, QStringLiteral("9 um"));
            window->pixelcalculate();
        }());
    }
};

// Supplies main() and runs the private slots as tests, each with the rows of its _data function if
// there is one. The class is declared in a source file, so the moc output included below is needed
// for its meta-object.
QTEST_MAIN(ImageSizeTest)
#include "tst_imagesize.moc"
