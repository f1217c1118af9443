// Film exposure: the worked examples, every display branch and its boundaries, the
// nearest shutter speed with its geometric-mean edges and exact ties, negative inputs, the "ERR"
// of an empty box, every error of the failure handling, and the subject and film factors.
#include "calc/errors.h"
#include "settingswindow/calculations/state.h"
#include "windowfixture.h"

#include <QSignalBlocker>
#include <QTest>

using namespace skyframe;

namespace {

// Subjects (ComboBox1) and films (ComboBox2) by index.
enum Subject {
    // The numbers must follow the order of the list's items, because pick() passes them straight
    // on as item indexes. subjectFactors_data ties the same indexes to item texts and brightness
    // factors, from 10 for the thin crescent and Saturn up to 400 for Venus.
    ThinCrescent = 0,
    WideCrescent,
    Quarter,
    Gibbous,
    FullMoon,
    Mercury,
    Venus,
    Mars,
    Jupiter,
    Saturn
};
// Also list indexes; the exponents p behind them are 0.65, 0.8 and 1.0. NoCorrection is the handy
// one for exact rows, because with p = 1 the film correction drops out of the arithmetic.
enum Film { SlowFilm = 0, FastFilm, NoCorrection };

// The user's pick in a list: the item is chosen and the list's change handler runs.
void pick(PickList *list, int index)
{
    // The index has to be set before the signal, since the handler looks up the factor of the
    // chosen item. One pick means one recalculation: aFailingRecalculationAfterAPick finds exactly
    // one error after it.
    list->setItemIndex(index);
    emit list->activated(index);
}

// A text set without running the box's handler, as no write of the program can leave it (the
// check cuts a rejected text back), for the methods called directly.
void setQuietly(EditBox *box, const QString &text)
{
    // The blocker lasts until the end of the function, so the box's signals are silent only during
    // setText. Label26 therefore still holds the earlier result afterwards, and a test has to
    // start the calculation itself.
    const QSignalBlocker blocker(box);
    box->setText(text);
}

// The exposure boxes entered the way the user would, without intermediate errors: the f-ratio is
// emptied first (every run until the last shows "ERR"), then the lists are picked and the film
// speed and filter factor typed, and the f-ratio comes last.
void enter(WindowFixture &window, int subject, int film, const QString &fRatio,
           const QString &speed, const QString &filter)
{
    // While this box is empty the calculation stops at "ERR" before it converts or divides
    // anything. The half-entered mixtures of old and new values below therefore cannot raise
    // errors that would spoil a later takeErrors().
    window->Edit6->write(QString());
    pick(window->ComboBox1, subject);
    pick(window->ComboBox2, film);
    window->Edit7->write(speed);
    window->Edit8->write(filter);
    // The first write that leaves the three boxes filled, so this is the run whose result the
    // caller sees. An fRatio that is empty would leave "ERR" in Label26.
    window->Edit6->write(fRatio);
}

// The box of the exposure group named by "Edit6", "Edit7" or "Edit8".
EditBox *exposureBox(WindowFixture &window, const QString &name)
{
    // Lets the data rows name a box as text, since the error tests store their writes as strings
    // such as "Edit8=0".
    if (name == QLatin1String("Edit6"))
        return window->Edit6;
    if (name == QLatin1String("Edit7"))
        return window->Edit7;
    if (name == QLatin1String("Edit8"))
        return window->Edit8;
    // qFatal ends the program and does not return, so a mistyped name in a data row stops the run
    // at once, and no return value is needed here.
    qFatal("no box %s", qPrintable(name));
}

// Runs the call and hands back the text of its ConversionError, so that a test can compare the
// message as well as the type. Other exceptions pass through to the caller.
template<typename Call> QString conversionMessage(Call call)
{
    try {
        call();
    } catch (const ConversionError &error) {
        return QString::fromUtf8(error.what());
    }
    // Reached when the call threw nothing. The text differs from the messages expected in the data
    // rows, so the comparison fails with a readable reason.
    return QStringLiteral("no conversion error");
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name. The tests build their own window, but the factors live in the shared state object.
// Several tests leave other values there and later ones expect 10 and 0.65 right after show(), so
// setting up a window has to restore both.
class ExposureTest : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsTheFirstSubjectAndFilm()
    {
        WindowFixture window;
        QVERIFY(window.show());
        // f/10 (203.2 mm, 2032 mm), ISO 200, no filter, thin crescent, slow film: t = 0.05.
        QCOMPARE(window->Label26->text(), QString("1/15 sec."));
        // These are the factors of the first item in each list. Many later tests rely on them
        // without picking anything first.
        QCOMPARE(state.ObjectBrightness, 10.0);
        QCOMPARE(state.FilmExponent, 0.65);
        QVERIFY(window.takeErrors().isEmpty());
    }

    // The rows follow from t = N^2 / ((S / K) x B), with B the subject's brightness factor, and
    // t_c = |t + 1|^(1/p) - 1, with p the film's exponent. Below 0.0005 and above 300 a fixed text
    // is shown, up to 1.4 the nearest shutter speed, and between 1.4 and 300 whole seconds.
    void display_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("film");
        QTest::addColumn<QString>("fRatio"); // Edit6, N
        QTest::addColumn<QString>("speed"); // Edit7, S
        QTest::addColumn<QString>("filter"); // Edit8, K
        QTest::addColumn<QString>("shown"); // Label26

        // The worked examples.
        QTest::newRow("thin crescent, slow film: t 0.05, t_c 0.078")
            << int(ThinCrescent) << int(SlowFilm) << "10"
            << "200"
            << "1"
            << "1/15 sec.";
        // t = 100 / (200 x 200) = 0.0025. The correction matters here: 0.00385 lies above the
        // 1/500 | 1/250 edge at 0.00283, whereas 0.0025 itself would show 1/500.
        QTest::newRow("full moon, slow film: t 0.0025, t_c 0.00385")
            << int(FullMoon) << int(SlowFilm) << "10"
            << "200"
            << "1"
            << "1/250 sec.";
        // t = 900 / (100 x 10) = 0.9, and 1.9^(1/0.65) - 1 = 1.684. That is past 1.4, so it is
        // rounded to whole seconds, with the plural "secs.".
        QTest::newRow("Saturn, slow film, f/30, ISO 100: t_c 1.684")
            << int(Saturn) << int(SlowFilm) << "30"
            << "100"
            << "1"
            << "2 secs.";
        // t = 144 / (10 x 10) = 1.44, just past the shutter range. It rounds to 1 and takes the
        // singular "sec.", so the text is the same as in the next row, though it comes from the
        // other branch.
        QTest::newRow("Saturn, no correction, f/12, ISO 10: t_c 1.44, whole seconds")
            << int(Saturn) << int(NoCorrection) << "12"
            << "10"
            << "1"
            << "1 sec.";
        QTest::newRow("Saturn, no correction, f/11.8: t_c 1.3924, shutter")
            << int(Saturn) << int(NoCorrection) << "11.8"
            << "10"
            << "1"
            << "1 sec.";
        // The filter divides the film speed: 25 / 4 = 6.25, so t = 10000 / (6.25 x 10) = 160, and
        // 161^(1/0.65) - 1 is about 2483 seconds, far beyond 300.
        QTest::newRow("Saturn, slow film, f/100, ISO 25, filter 4: t_c 2483")
            << int(Saturn) << int(SlowFilm) << "100"
            << "25"
            << "4"
            << "over 5 minutes";
        // t = 4 / (400 x 400) = 0.000025, which the film correction raises only to about 0.000038,
        // still well under the 0.0005 limit.
        QTest::newRow("Venus, slow film, f/2, ISO 400: t_c 3.8e-5")
            << int(Venus) << int(SlowFilm) << "2"
            << "400"
            << "1"
            << "less than 1/2000 sec.";

        // Every shutter speed, with no correction (t_c = t = K / 100).
        const struct {
            // The filter factor alone selects the speed, because f/10, ISO 1000 and Saturn give
            // 100 K / (1000 x 10). "0.06" thus means 0.0006 s, which sits inside the 1/2000 range
            // from 0.0005 to 0.000707 and not on its lower limit.
            const char *filter;
            const char *shown;
        } speeds[] = {
            { "0.06", "1/2000 sec." }, { "0.1", "1/1000 sec." },  { "0.2", "1/500 sec." },
            { "0.4", "1/250 sec." },   { "0.8", "1/125 sec." },   { "1.6667", "1/60 sec." },
            { "3.3333", "1/30 sec." }, { "6.6667", "1/15 sec." }, { "12.5", "1/8 sec." },
            { "25", "1/4 sec." },      { "50", "1/2 sec." },      { "100", "1 sec." },
        };
        // The expected text doubles as part of the row name, so a failure names the shutter speed
        // it concerns.
        for (const auto &speed : speeds)
            QTest::addRow("shutter speed %s", speed.shown)
                << int(Saturn) << int(NoCorrection) << "10"
                << "1000" << speed.filter << speed.shown;

        // The geometric-mean edges: 1/15 | 1/8 at 0.0913, 1/8 | 1/4 at 0.1768.
        QTest::newRow("0.09 s below the 1/15 | 1/8 edge")
            << int(Saturn) << int(NoCorrection) << "30"
            << "1000"
            << "1"
            << "1/15 sec.";
        // The same 0.09 s as the row before, reached as 100 x 9 / (1000 x 10) and not as 900 /
        // (1000 x 10). The filter factor must therefore lengthen the time in direct proportion.
        QTest::newRow("0.09 s through the filter factor")
            << int(Saturn) << int(NoCorrection) << "10"
            << "1000"
            << "9"
            << "1/15 sec.";
        // The edge is the square root of 0.066667 x 0.125, about 0.0913. An arithmetic mean would
        // put it near 0.0958 and still show 1/15 here, so this row tells the two rules apart.
        QTest::newRow("0.092 s above the 1/15 | 1/8 edge")
            << int(Saturn) << int(NoCorrection) << "10"
            << "1000"
            << "9.2"
            << "1/8 sec.";
        QTest::newRow("0.176 s below the 1/8 | 1/4 edge")
            << int(Saturn) << int(NoCorrection) << "10"
            << "1000"
            << "17.6"
            << "1/8 sec.";
        // Also below the arithmetic mean of 1/8 and 1/4, which is 0.1875, so only the comparison
        // of logarithms gives 1/4 here.
        QTest::newRow("0.177 s above the 1/8 | 1/4 edge")
            << int(Saturn) << int(NoCorrection) << "10"
            << "1000"
            << "17.7"
            << "1/4 sec.";

        // The times of the table are the decimals shown, not the fractions: each of these
        // lies between the edge of the decimals and the edge that 1/60, 1/30, 1/15 would give.
        QTest::newRow("0.01154706 s: 1/125 by the decimals")
            << int(Saturn) << int(NoCorrection) << "10"
            << "1000"
            << "1.154706"
            << "1/125 sec.";
        // With 0.016667 and 0.033333 the edge is about 0.02357034, just above this time. The exact
        // fractions would put it at 0.02357023, just below, and the answer would be 1/30.
        QTest::newRow("0.0235703 s: 1/60 by the decimals")
            << int(Saturn) << int(NoCorrection) << "10"
            << "1000"
            << "2.35703"
            << "1/60 sec.";
        // Here the decimals move the edge down: 0.033333 and 0.066667 give about 0.04714033, while
        // the fractions give 0.04714045. This time is between them, so the longer speed is right.
        QTest::newRow("0.0471404 s: 1/15 by the decimals")
            << int(Saturn) << int(NoCorrection) << "10"
            << "1000"
            << "4.71404"
            << "1/15 sec.";
        // The edge of 0.066667 and 0.125 is about 0.09128732, against 0.09128709 for the exact
        // 1/15. This time lies between the two and stays with 1/15.
        QTest::newRow("0.0912872 s: 1/15 by the decimals")
            << int(Saturn) << int(NoCorrection) << "10"
            << "1000"
            << "9.12872"
            << "1/15 sec.";

        // Exact ties: ln(t_c), held as a double, exactly halfway between the logarithms of two
        // neighbouring speeds (found by searching the f-ratios; with no correction t_c = t =
        // N^2 / 10). The longer speed wins; one step of ln(t_c) shorter, the shorter one.
        QTest::newRow("tie 1/2000 | 1/1000 goes to the longer")
            << int(Saturn) << int(NoCorrection) << "0.084089641525371447"
            << "1"
            << "1"
            << "1/1000 sec.";
        // The f-ratio differs from the row above only in its last digits. Seventeen significant
        // digits are enough to identify one double, so shortening these texts could move a value
        // across the tie and change the expected speed.
        QTest::newRow("just short of the 1/2000 | 1/1000 tie")
            << int(Saturn) << int(NoCorrection) << "0.084089641525371406"
            << "1"
            << "1"
            << "1/2000 sec.";
        QTest::newRow("tie 1/1000 | 1/500 goes to the longer")
            << int(Saturn) << int(NoCorrection) << "0.11892071150027211"
            << "1"
            << "1"
            << "1/500 sec.";
        QTest::newRow("just short of the 1/1000 | 1/500 tie")
            << int(Saturn) << int(NoCorrection) << "0.11892071150027206"
            << "1"
            << "1"
            << "1/1000 sec.";
        QTest::newRow("tie 1/500 | 1/250 goes to the longer")
            << int(Saturn) << int(NoCorrection) << "0.16817928305074292"
            << "1"
            << "1"
            << "1/250 sec.";
        QTest::newRow("just short of the 1/500 | 1/250 tie")
            << int(Saturn) << int(NoCorrection) << "0.16817928305074284"
            << "1"
            << "1"
            << "1/500 sec.";
        // The midpoint belongs to 0.008 and 0.016667: N^2 / 10 is about 0.0115471, the square root
        // of their product. Changing the last digit of a table time would shift this tie.
        QTest::newRow("tie 1/125 | 1/60 goes to the longer")
            << int(Saturn) << int(NoCorrection) << "0.33981054800092664"
            << "1"
            << "1"
            << "1/60 sec.";
        QTest::newRow("just short of the 1/125 | 1/60 tie")
            << int(Saturn) << int(NoCorrection) << "0.33981054800092647"
            << "1"
            << "1"
            << "1/125 sec.";
        QTest::newRow("tie 1/60 | 1/30 goes to the longer")
            << int(Saturn) << int(NoCorrection) << "0.48549298540792685"
            << "1"
            << "1"
            << "1/30 sec.";
        QTest::newRow("just short of the 1/60 | 1/30 tie")
            << int(Saturn) << int(NoCorrection) << "0.48549298540792674"
            << "1"
            << "1"
            << "1/60 sec.";
        QTest::newRow("tie 1/30 | 1/15 goes to the longer")
            << int(Saturn) << int(NoCorrection) << "0.68658818972253766"
            << "1"
            << "1"
            << "1/15 sec.";
        QTest::newRow("just short of the 1/30 | 1/15 tie")
            << int(Saturn) << int(NoCorrection) << "0.68658818972253755"
            << "1"
            << "1"
            << "1/30 sec.";
        // The tie has to hold after the film correction too. t is about 0.00045956, and
        // 1.00045956^(1/0.65) - 1 is about 0.00070711, the midpoint between 0.0005 and 0.001.
        QTest::newRow("tie 1/2000 | 1/1000 through the slow film")
            << int(Saturn) << int(SlowFilm) << "0.067791042982185745"
            << "1"
            << "1"
            << "1/1000 sec.";
        QTest::newRow("just short of the slow-film tie")
            << int(Saturn) << int(SlowFilm) << "0.067791042982185704"
            << "1"
            << "1"
            << "1/2000 sec.";

        // The branch boundaries, each with the neighbouring double of t_c (no correction).
        QTest::newRow("t_c exactly 0.0005: the shutter branch")
            << int(Saturn) << int(NoCorrection) << "1"
            << "200"
            << "1"
            << "1/2000 sec.";
        // N^2 is a hair under 0.01, and 0.01 / (2 x 10) would be exactly 0.0005. The lower limit
        // itself belongs to the shutter speeds, so only a value below it gets the "less than"
        // text.
        QTest::newRow("t_c just below 0.0005")
            << int(Saturn) << int(NoCorrection) << "0.099999999999999992"
            << "2"
            << "1"
            << "less than 1/2000 sec.";
        QTest::newRow("t_c just below 0.0005, slow film")
            << int(Saturn) << int(SlowFilm) << "0.057006277627692767"
            << "1"
            << "1"
            << "less than 1/2000 sec.";
        QTest::newRow("t_c exactly 0.0005, slow film")
            << int(Saturn) << int(SlowFilm) << "0.057006277627692774"
            << "1"
            << "1"
            << "1/2000 sec.";
        // t = 196 / (14 x 10) = 1.4. The upper limit of the shutter range is inclusive, but the
        // text alone cannot show it, because rounding 1.4 to whole seconds would also give "1
        // sec.".
        QTest::newRow("t_c exactly 1.4: the shutter branch")
            << int(Saturn) << int(NoCorrection) << "14"
            << "14"
            << "1"
            << "1 sec.";
        // t is about 0.7666, and 1.7666^(1/0.65) - 1 comes to 1.4, so the limit is applied to the
        // corrected time and not to t.
        QTest::newRow("t_c exactly 1.4, slow film")
            << int(Saturn) << int(SlowFilm) << "2.7687474817903479"
            << "1"
            << "1"
            << "1 sec.";
        QTest::newRow("t_c just below 1.5")
            << int(Saturn) << int(NoCorrection) << "3.8729833462074166"
            << "1"
            << "1"
            << "1 sec.";
        QTest::newRow("t_c exactly 1.5: halves go up") << int(Saturn) << int(NoCorrection) << "30"
                                                       << "60"
                                                       << "1"
                                                       << "2 secs.";
        QTest::newRow("t_c exactly 1.5, slow film")
            << int(Saturn) << int(SlowFilm) << "2.8532421745939405"
            << "1"
            << "1"
            << "2 secs.";
        QTest::newRow("t_c just below 2.5")
            << int(Saturn) << int(NoCorrection) << "7.0710678118654746"
            << "2"
            << "1"
            << "2 secs.";
        // t = 25 / (1 x 10) = 2.5. This row settles the rounding rule: rounding halves to the even
        // number would give 2, while 1.5 becomes 2 under either rule.
        QTest::newRow("t_c exactly 2.5") << int(Saturn) << int(NoCorrection) << "5"
                                         << "1"
                                         << "1"
                                         << "3 secs.";
        // t = 90000 / (30 x 10) = 300. The limit is inclusive, so 300 is still shown as a number.
        QTest::newRow("t_c exactly 300") << int(Saturn) << int(NoCorrection) << "300"
                                         << "30"
                                         << "1"
                                         << "300 secs.";
        QTest::newRow("t_c exactly 300, slow film")
            << int(Saturn) << int(SlowFilm) << "28.227062658021797"
            << "2"
            << "1"
            << "300 secs.";
        // N^2 is barely over 9000, and 9000 / (3 x 10) is 300. The limit is tested on the
        // unrounded time, since rounding first would turn this value into 300 and show "300
        // secs.".
        QTest::newRow("t_c just above 300")
            << int(Saturn) << int(NoCorrection) << "94.868329805051388"
            << "3"
            << "1"
            << "over 5 minutes";
        QTest::newRow("t_c 299.6 rounds to 300") << int(Saturn) << int(NoCorrection) << "10"
                                                 << "1"
                                                 << "29.96"
                                                 << "300 secs.";
        QTest::newRow("t_c 299.4") << int(Saturn) << int(NoCorrection) << "10"
                                   << "1"
                                   << "29.94"
                                   << "299 secs.";

        // Negative inputs.
        QTest::newRow("negative ISO: t -0.05, t_c negative")
            << int(ThinCrescent) << int(SlowFilm) << "10"
            << "-200"
            << "1"
            << "less than 1/2000 sec.";
        // A negative filter makes the effective speed 200 / -1 = -200, so this is the same t as
        // with a negative ISO. t + 1 = 0.95 is still positive, and the corrected time comes out
        // below zero.
        QTest::newRow("negative filter factor: t -0.05")
            << int(ThinCrescent) << int(SlowFilm) << "10"
            << "200"
            << "-1"
            << "less than 1/2000 sec.";
        QTest::newRow("t -0.05, no correction") << int(ThinCrescent) << int(NoCorrection) << "10"
                                                << "-200"
                                                << "1"
                                                << "less than 1/2000 sec.";
        // t + 1 = -0.5, whose logarithm does not exist; the calculation goes on with the absolute
        // value 0.5. 0.5^(1/0.65) - 1 is negative, so the shortest text is shown and no error is
        // raised.
        QTest::newRow("t -1.5") << int(Saturn) << int(SlowFilm) << "30"
                                << "-60"
                                << "1"
                                << "less than 1/2000 sec.";
        // t = 400 / (-20 x 10) = -2, so |t + 1| = 1, its logarithm is 0 and the corrected time is
        // exactly 0. Below t = -2 the corrected time turns positive again, as the next rows show.
        QTest::newRow("t -2 exactly: t_c 0") << int(Saturn) << int(SlowFilm) << "20"
                                             << "-20"
                                             << "1"
                                             << "less than 1/2000 sec.";
        QTest::newRow("t -2.5, no correction: |t + 1| - 1 = 0.5")
            << int(Saturn) << int(NoCorrection) << "50"
            << "-100"
            << "1"
            << "1/2 sec.";
        QTest::newRow("t -3, no correction: t_c 1") << int(Saturn) << int(NoCorrection) << "30"
                                                    << "-30"
                                                    << "1"
                                                    << "1 sec.";
        // |t + 1| = 2, and 2^(1/0.65) - 1 = 1.905, which rounds to 2. The film exponent thus acts
        // on the absolute value as well.
        QTest::newRow("t -3, slow film: t_c 1.905") << int(Saturn) << int(SlowFilm) << "30"
                                                    << "-30"
                                                    << "1"
                                                    << "2 secs.";
        // The effective speed is -1 / 3, so t = 100 / (-10 / 3) = -30, |t + 1| = 29, and
        // subtracting 1 leaves 28.
        QTest::newRow("t -30 through a negative ISO and filter 3: t_c 28")
            << int(Saturn) << int(NoCorrection) << "10"
            << "-1"
            << "3"
            << "28 secs.";
        // The f-ratio enters the formula only as its square, so its sign is lost.
        QTest::newRow("negative f-ratio as the positive one")
            << int(ThinCrescent) << int(SlowFilm) << "-10"
            << "200"
            << "1"
            << "1/15 sec.";
        // S / K = -200 / -1 = 200, which leaves the thin crescent example unchanged.
        QTest::newRow("negative ISO and filter cancel")
            << int(ThinCrescent) << int(SlowFilm) << "10"
            << "-200"
            << "-1"
            << "1/15 sec.";
        // Zero is a valid f-ratio as long as the divisor is not zero: t = 0 / (200 x 10) = 0.
        // Together with a zero speed it becomes 0 / 0, as errorsOfTheCalculation_data expects.
        QTest::newRow("f-ratio 0: t 0") << int(ThinCrescent) << int(SlowFilm) << "0"
                                        << "200"
                                        << "1"
                                        << "less than 1/2000 sec.";

        // Number texts as the parser reads them.
        QTest::newRow("exponent and blanks") << int(ThinCrescent) << int(SlowFilm) << " 1E1 "
                                             << "2e2"
                                             << "1."
                                             << "1/15 sec.";
    }
    // Checks each row by two routes: once through the handlers that run while the boxes are
    // filled, and once by a direct call on the same contents.
    void display()
    {
        QFETCH(int, subject);
        QFETCH(int, film);
        QFETCH(QString, fRatio);
        QFETCH(QString, speed);
        QFETCH(QString, filter);
        WindowFixture window;
        QVERIFY(window.show());
        enter(window, subject, film, fRatio, speed, filter);
        // Proves that the box kept the text as typed. If its check had cut the text back, the
        // result below would belong to some other f-ratio.
        QCOMPARE(window->Edit6->text(), fRatio);
        QTEST(window->Label26->text(), "shown");
        QCOMPARE(window.takeErrors(), QStringList());

        // The same from a direct call of the method.
        window->Label26->write(QStringLiteral("before"));
        // Label26 was overwritten just above, so the expected text can only come from this call
        // and not be left over from the handlers.
        window->exposurecalculate();
        QTEST(window->Label26->text(), "shown");
    }

    // With no correction (p = 1) the corrected time is the base time for every t > -1: the
    // display is that of t itself, over the whole range of each branch.
    void noCorrectionKeepsTheBaseTime_data()
    {
        QTest::addColumn<QString>("filter"); // t = K / 100
        QTest::addColumn<QString>("shown");
        QTest::newRow("t -0.99") << "-99"
                                 << "less than 1/2000 sec.";
        QTest::newRow("t 0.0004") << "0.04"
                                  << "less than 1/2000 sec.";
        QTest::newRow("t 0.0007") << "0.07"
                                  << "1/2000 sec.";
        QTest::newRow("t 0.0008") << "0.08"
                                  << "1/1000 sec.";
        QTest::newRow("t 0.7") << "70"
                               << "1/2 sec.";
        // The 1/2 | 1 edge is the square root of 0.5, about 0.7071, so 0.70 and 0.71 fall on
        // different sides of it.
        QTest::newRow("t 0.71") << "71"
                                << "1 sec.";
        QTest::newRow("t 1.6") << "160"
                               << "2 secs.";
        QTest::newRow("t 7.49") << "749"
                                << "7 secs.";
        QTest::newRow("t 7.5") << "750"
                               << "8 secs.";
        QTest::newRow("t 250") << "25000"
                               << "250 secs.";
        QTest::newRow("t 301") << "30100"
                               << "over 5 minutes";
    }
    void noCorrectionKeepsTheBaseTime()
    {
        QFETCH(QString, filter);
        WindowFixture window;
        QVERIFY(window.show());
        enter(window, Saturn, NoCorrection, "10", "1000", filter);
        QTEST(window->Label26->text(), "shown");
        // The rows hold for this exponent only. With p = 0.65 a time of 0.7 s, for example, would
        // be corrected to about 1.26 s and show "1 sec.".
        QCOMPARE(state.FilmExponent, 1.0);
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void emptyBoxShowsErr_data()
    {
        QTest::addColumn<QString>("fRatio");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("filter");
        QTest::newRow("Edit6 empty") << ""
                                     << "200"
                                     << "1";
        QTest::newRow("Edit7 empty") << "10"
                                     << ""
                                     << "1";
        QTest::newRow("Edit8 empty") << "10"
                                     << "200"
                                     << "";
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "";
        // Emptiness is tested before any conversion.
        QTest::newRow("Edit8 empty, the others rejected") << "x"
                                                          << "2x"
                                                          << "";
        QTest::newRow("Edit6 empty, a zero filter") << ""
                                                    << "200"
                                                    << "0";
    }
    // The texts are set without signals and the method is called directly, so the rows can hold
    // texts such as "2x" that the boxes would not keep.
    void emptyBoxShowsErr()
    {
        QFETCH(QString, fRatio);
        QFETCH(QString, speed);
        QFETCH(QString, filter);
        WindowFixture window;
        QVERIFY(window.show());
        // A baseline: the label does not yet hold "ERR", so finding it later proves that the call
        // wrote it.
        QCOMPARE(window->Label26->text(), QString("1/15 sec."));
        setQuietly(window->Edit6, fRatio);
        setQuietly(window->Edit7, speed);
        setQuietly(window->Edit8, filter);
        window->exposurecalculate();
        QCOMPARE(window->Label26->text(), QString("ERR"));
    }

    // With Edit8 empty, a zero speed and a huge f-ratio are accepted without an error, because no
    // arithmetic takes place. The error list is checked before the boxes are put right again.
    void emptiedBoxShowsErrWhateverTheOthersHold()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit8->write(QString());
        QCOMPARE(window->Label26->text(), QString("ERR"));
        window->Edit7->write(QStringLiteral("0"));
        window->Edit6->write(QStringLiteral("1E300"));
        QCOMPARE(window->Label26->text(), QString("ERR"));
        QCOMPARE(window.takeErrors(), QStringList());
        // The order matters. The zero speed and the huge f-ratio are replaced while Edit8 is still
        // empty; filling Edit8 first would start a calculation with them and raise an error.
        window->Edit7->write(QStringLiteral("200"));
        window->Edit6->write(QStringLiteral("10"));
        window->Edit8->write(QStringLiteral("1"));
        QCOMPARE(window->Label26->text(), QString("1/15 sec."));
    }

    // A blank f-ratio (the configuration's inputs incomplete) shows "ERR" too.
    void missingFocalRatioShowsErr()
    {
        WindowFixture window;
        QVERIFY(window.show());
        // Only Edit1 is touched. Edit6 has to be emptied by the window's own updates, and that
        // change must in turn reach the exposure calculation.
        window->Edit1->write(QString());
        QCOMPARE(window->Edit6->text(), QString());
        QCOMPARE(window->Label26->text(), QString("ERR"));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void rejectedTextRaisesTheConversionError_data()
    {
        QTest::addColumn<QString>("fRatio");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("message");
        QTest::newRow("Edit7 2x") << "10"
                                  << "2x"
                                  << "1"
                                  << "'2x' is not a valid floating point value";
        // All three texts are bad here, and the message names the first. Together with the "Edit7
        // before Edit8" row this fixes the order of conversion as Edit6, Edit7, Edit8.
        QTest::newRow("Edit6 first") << "f/10"
                                     << "2x"
                                     << "y"
                                     << "'f/10' is not a valid floating point value";
        QTest::newRow("Edit7 before Edit8") << "10"
                                            << "ISO"
                                            << "y"
                                            << "'ISO' is not a valid floating point value";
        QTest::newRow("Edit8") << "10"
                               << "200"
                               << "1/2"
                               << "'1/2' is not a valid floating point value";
        // Two blanks pass the test for emptiness, so they reach the conversion and fail there;
        // they do not lead to "ERR". The message quotes them untrimmed.
        QTest::newRow("blanks are not empty") << "10"
                                              << "200"
                                              << "  "
                                              << "'  ' is not a valid floating point value";
        // A rejected text comes before the zero divisor that follows it.
        QTest::newRow("rejected filter with a zero speed")
            << "10"
            << "0"
            << "x"
            << "'x' is not a valid floating point value";
    }
    void rejectedTextRaisesTheConversionError()
    {
        QFETCH(QString, fRatio);
        QFETCH(QString, speed);
        QFETCH(QString, filter);
        WindowFixture window;
        QVERIFY(window.show());
        // Venus and the fast film give factors other than those at start-up, so the checks at the
        // end can tell kept factors from reset ones.
        pick(window->ComboBox1, Venus);
        pick(window->ComboBox2, FastFilm);
        const QString before = window->Label26->text();
        setQuietly(window->Edit6, fRatio);
        setQuietly(window->Edit7, speed);
        setQuietly(window->Edit8, filter);
        QVERIFY_THROWS_EXCEPTION(ConversionError, window->exposurecalculate());
        // The method runs a second time here, now for the text of the error. That works because a
        // failed run changes neither the boxes nor the factors.
        QTEST(conversionMessage([&] { window->exposurecalculate(); }), "message");
        QCOMPARE(window->Label26->text(), before);
        QCOMPARE(state.ObjectBrightness, 400.0);
        QCOMPARE(state.FilmExponent, 0.8);
    }

    // Errors through the boxes of the window on screen: each write that makes the calculation
    // fail shows its message in the error box, and Label26 keeps the text it had.
    void errorsOfTheCalculation_data()
    {
        QTest::addColumn<QStringList>("writes"); // "EditN=text", in order
        QTest::addColumn<QStringList>("errors");
        const QString byZero = QStringLiteral("Floating point division by zero.");
        const QString invalid = QStringLiteral("Invalid floating point operation.");
        const QString overflow = QStringLiteral("Floating point overflow.");
        // The effective speed is worked out first, as S / K, and 200 / 0 is a division by zero.
        QTest::newRow("filter 0") << QStringList { "Edit8=0" } << QStringList { byZero };
        // The first write already fails and leaves its 0 in the box, so the second one meets S / K
        // = 0 / 0. That is an invalid operation and not a division by zero, hence two different
        // messages in this order.
        QTest::newRow("filter 0, then speed 0: 0 / 0")
            << QStringList { "Edit8=0", "Edit7=0" } << QStringList { byZero, invalid };
        // Here S / K = 0 / 1 is fine, and the error comes one step later, when 100 is divided by 0
        // x 10.
        QTest::newRow("speed 0") << QStringList { "Edit7=0" } << QStringList { byZero };
        QTest::newRow("speed 0, then f-ratio 0")
            << QStringList { "Edit7=0", "Edit6=0" } << QStringList { byZero, invalid };
        QTest::newRow("speed 0, then filter 0 as well")
            << QStringList { "Edit7=0", "Edit8=0" } << QStringList { byZero, invalid };
        // t = 100 / (-10 x 10) = -1. The logarithm of zero is reported as a division by zero, with
        // the same message as an ordinary one.
        QTest::newRow("t = -1 exactly: ln(0)")
            << QStringList { "Edit7=-10" } << QStringList { byZero };
        QTest::newRow("t = -1 through a negative filter")
            << QStringList { "Edit8=-20" } << QStringList { byZero };
        // t = 1e204 / 2000 = 5e200 still fits in a double, but raised to 1 / 0.65 it is near
        // 1e309, beyond the limit of about 1.8e308.
        QTest::newRow("f-ratio 1e102: corrected time overflows")
            << QStringList { "Edit6=1e102" } << QStringList { overflow };
        // The square is 1e400, and dividing it by 2000 still leaves far more than a double can
        // hold, so the film correction plays no part.
        QTest::newRow("f-ratio 1e200: base time overflows")
            << QStringList { "Edit6=1e200" } << QStringList { overflow };
        // t = 100 / (1e-300 x 10) = 1e301 fits, but its power of 1 / 0.65 is about 1e463.
        QTest::newRow("ISO 1e-300: corrected time overflows")
            << QStringList { "Edit7=1e-300" } << QStringList { overflow };
        // The effective speed is held as a double.
        QTest::newRow("filter 1e-307: effective speed overflows")
            << QStringList { "Edit8=1e-307" } << QStringList { overflow };
        // The three values are held: a filter factor below the double range is 0.
        QTest::newRow("filter 2e-324 held as 0")
            << QStringList { "Edit8=2e-324" } << QStringList { byZero };
    }
    void errorsOfTheCalculation()
    {
        QFETCH(QStringList, writes);
        WindowFixture window;
        QVERIFY(window.show());
        // Gives every row the same valid start, t = 0.05, so that "1/15 sec." is the text that the
        // failing writes must leave in place.
        enter(window, Saturn, SlowFilm, "10", "200", "1");
        QCOMPARE(window->Label26->text(), QString("1/15 sec."));
        for (const QString &write : writes) {
            // Each entry splits at "=" into the name of the box and the new text. The writes add
            // up, because earlier values stay in their boxes.
            const QStringList parts = write.split(QLatin1Char('='));
            exposureBox(window, parts[0])->write(parts[1]);
            QCOMPARE(window->Label26->text(), QString("1/15 sec."));
        }
        QTEST(window.takeErrors(), "errors");
        QCOMPARE(state.ObjectBrightness, 10.0);
        QCOMPARE(state.FilmExponent, 0.65);
    }

    // Walks through the error types in one window. The boxes keep what earlier steps left in them,
    // so every step depends on those before it and the order cannot be changed freely. As the
    // method is called directly, the exceptions arrive here and not in the error box.
    void errorsOfADirectCall()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Label26->write(QStringLiteral("before"));
        setQuietly(window->Edit8, QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, window->exposurecalculate());
        setQuietly(window->Edit7, QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(InvalidOperationError, window->exposurecalculate());
        // The speed is still 0, so the effective speed is now 0 / 1 = 0, and the division by zero
        // moves on to the base time, 100 / 0.
        setQuietly(window->Edit8, QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, window->exposurecalculate());
        setQuietly(window->Edit6, QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(InvalidOperationError, window->exposurecalculate());
        // The f-ratio is put back first, so that the speed of -10 gives t = -1 exactly and the
        // failure comes from the logarithm.
        setQuietly(window->Edit6, QStringLiteral("10"));
        setQuietly(window->Edit7, QStringLiteral("-10"));
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, window->exposurecalculate());
        setQuietly(window->Edit7, QStringLiteral("200"));
        setQuietly(window->Edit6, QStringLiteral("1e102"));
        QVERIFY_THROWS_EXCEPTION(OverflowError, window->exposurecalculate());
        // A parsed value beyond the double range overflows when it is stored.
        setQuietly(window->Edit6, QStringLiteral("1E400"));
        QVERIFY_THROWS_EXCEPTION(OverflowError, window->exposurecalculate());
        // The marker text written at the start is still there, so none of the failed runs got as
        // far as writing the label.
        QCOMPARE(window->Label26->text(), QString("before"));
        QCOMPARE(state.ObjectBrightness, 10.0);
        QCOMPARE(state.FilmExponent, 0.65);
    }

    // Before the creation has set the two factors (both zero), every run divides by zero, or
    // finds 0 / 0 when the f-ratio is 0, until an object and a film have been chosen.
    void zeroFactorsRaiseUntilBothAreChosen()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Label26->write(QStringLiteral("before"));
        // Set after show(), because showing the window has already filled in both factors. This
        // imitates the state in which no item has been chosen.
        state.ObjectBrightness = 0;
        state.FilmExponent = 0;
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, window->exposurecalculate());
        setQuietly(window->Edit6, QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(InvalidOperationError, window->exposurecalculate());
        setQuietly(window->Edit6, QStringLiteral("10"));
        pick(window->ComboBox1, Jupiter);
        QCOMPARE(state.ObjectBrightness, 30.0);
        // With a brightness of 30 the base time is now valid, but the exponent is still 0, and
        // dividing by it raises the one error expected here.
        QCOMPARE(window.takeErrors(), QStringList { "Floating point division by zero." });
        QCOMPARE(window->Label26->text(), QString("before"));
        pick(window->ComboBox2, NoCorrection);
        QCOMPARE(state.FilmExponent, 1.0);
        QCOMPARE(window.takeErrors(), QStringList());
        // t = 100 / (200 x 30) = 0.0167.
        QCOMPARE(window->Label26->text(), QString("1/60 sec."));
    }

    void subjectFactors_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("brightness");
        QTest::addColumn<QString>("shown");
        // f/60, ISO 3, no correction: t = 1200 / B seconds.
        QTest::newRow("0") << 0 << "Moon (thin crescent)" << 10.0 << "120 secs.";
        // Each factor puts t between 3 and 120 seconds, inside the whole-seconds range, so the
        // factor can be read off the label: 1200 / 20 = 60. The same texts also confirm the order
        // of the list.
        QTest::newRow("1") << 1 << "Moon (wide crescent)" << 20.0 << "60 secs.";
        QTest::newRow("2") << 2 << "Moon (quarter)" << 40.0 << "30 secs.";
        QTest::newRow("3") << 3 << "Moon (gibbous)" << 80.0 << "15 secs.";
        QTest::newRow("4") << 4 << "Moon (full)" << 200.0 << "6 secs.";
        QTest::newRow("5") << 5 << "Mercury" << 60.0 << "20 secs.";
        QTest::newRow("6") << 6 << "Venus" << 400.0 << "3 secs.";
        QTest::newRow("7") << 7 << "Mars" << 60.0 << "20 secs.";
        QTest::newRow("8") << 8 << "Jupiter" << 30.0 << "40 secs.";
        QTest::newRow("9") << 9 << "Saturn" << 10.0 << "120 secs.";
    }
    // The raw row number serves as the list index, and the count of 10 makes sure that an item
    // added to the list does not go unnoticed.
    void subjectFactors()
    {
        QFETCH(int, subject);
        WindowFixture window;
        QVERIFY(window.show());
        QCOMPARE(window->ComboBox1->count(), 10);
        QTEST(window->ComboBox1->itemText(subject), "item");
        // Another subject first, so that the pick below changes the factor.
        enter(window, subject == Venus ? Jupiter : Venus, NoCorrection, "60", "3", "1");
        pick(window->ComboBox1, subject);
        QTEST(state.ObjectBrightness, "brightness");
        // The label is compared as well as the factor, which shows that the pick also started a
        // recalculation with the new value.
        QTEST(window->Label26->text(), "shown");
        QCOMPARE(state.FilmExponent, 1.0);
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void filmFactors_data()
    {
        QTest::addColumn<int>("film");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("exponent");
        QTest::addColumn<QString>("shown");
        // Saturn, f/30, ISO 10: t = 9, t_c = 10^(1/p) - 1.
        QTest::newRow("0") << 0 << "Typical slow film" << 0.65 << "34 secs.";
        // 10^(1/0.8) - 1 = 16.78, which rounds to 17; with p = 0.65 it is 33.55, shown as 34. The
        // times are far enough apart for the label to tell the three films from each other.
        QTest::newRow("1") << 1 << "Typical fast film" << 0.8 << "17 secs.";
        QTest::newRow("2") << 2 << "No correction (hypersensitised)" << 1.0 << "9 secs.";
    }
    void filmFactors()
    {
        QFETCH(int, film);
        WindowFixture window;
        QVERIFY(window.show());
        QCOMPARE(window->ComboBox2->count(), 3);
        QTEST(window->ComboBox2->itemText(film), "item");
        // Starts with a different film than the one under test, so the pick that follows has to
        // change the exponent.
        enter(window, Saturn, film == FastFilm ? SlowFilm : FastFilm, "30", "10", "1");
        pick(window->ComboBox2, film);
        QTEST(state.FilmExponent, "exponent");
        QTEST(window->Label26->text(), "shown");
        QCOMPARE(state.ObjectBrightness, 10.0);
        QCOMPARE(window.takeErrors(), QStringList());
    }

    void pickingRecalculatesAtOnce()
    {
        WindowFixture window;
        QVERIFY(window.show());
        QCOMPARE(window->Label26->text(), QString("1/15 sec."));
        pick(window->ComboBox1, FullMoon);
        QCOMPARE(window->Label26->text(), QString("1/250 sec."));
        pick(window->ComboBox2, NoCorrection); // t_c = t = 0.0025
        QCOMPARE(window->Label26->text(), QString("1/500 sec."));
        pick(window->ComboBox1, Venus); // 0.00125
        QCOMPARE(window->Label26->text(), QString("1/1000 sec."));
        // The boxes as they stand, even when typed with no recalculation.
        setQuietly(window->Edit7, QStringLiteral("100"));
        // The same subject is picked again, so the factor does not change. The recalculation must
        // run all the same and read the new speed: 100 / (100 x 400) = 0.0025.
        pick(window->ComboBox1, Venus);
        QCOMPARE(window->Label26->text(), QString("1/500 sec."));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // An empty box holds back only the calculation. The factors chosen in the meantime are stored
    // and take effect as soon as the box is filled.
    void pickingWithAnEmptyBoxStaysErr()
    {
        WindowFixture window;
        QVERIFY(window.show());
        window->Edit7->write(QString());
        QCOMPARE(window->Label26->text(), QString("ERR"));
        pick(window->ComboBox1, Venus);
        QCOMPARE(state.ObjectBrightness, 400.0);
        QCOMPARE(window->Label26->text(), QString("ERR"));
        pick(window->ComboBox2, FastFilm);
        QCOMPARE(state.FilmExponent, 0.8);
        QCOMPARE(window->Label26->text(), QString("ERR"));
        window->Edit7->write(QStringLiteral("400"));
        // t = 100 / (400 x 400) = 0.000625, t_c = 0.00078.
        QCOMPARE(window->Label26->text(), QString("1/1000 sec."));
        // The text checked above depends on both picks. Without the film correction 0.000625 s
        // would show 1/2000, because the edge to 1/1000 is at 0.000707.
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // No item chosen (index -1): the factor stays, the recalculation still runs.
    void noSelectionKeepsTheFactorAndRecalculates()
    {
        WindowFixture window;
        QVERIFY(window.show());
        pick(window->ComboBox1, FullMoon);
        pick(window->ComboBox2, NoCorrection);
        QCOMPARE(window->Label26->text(), QString("1/500 sec."));
        window->ComboBox1->setItemIndex(-1);
        QCOMPARE(window->ComboBox1->itemIndex(), -1);
        setQuietly(window->Edit7, QStringLiteral("100")); // t = 0.005
        // The handler is called directly with a null sender, since choosing no item is not a pick
        // the user can make. It must therefore manage without its argument.
        window->ComboBox1Change(nullptr);
        QCOMPARE(state.ObjectBrightness, 200.0);
        QCOMPARE(window->Label26->text(), QString("1/250 sec."));
        // The film list has three items, so 5 is out of range, and the list is expected to fall
        // back to -1, no selection.
        window->ComboBox2->setItemIndex(5);
        QCOMPARE(window->ComboBox2->itemIndex(), -1);
        setQuietly(window->Edit7, QStringLiteral("50")); // t = 0.01
        window->ComboBox2Change(nullptr);
        QCOMPARE(state.FilmExponent, 1.0);
        QCOMPARE(window->Label26->text(), QString("1/125 sec."));
        QCOMPARE(window.takeErrors(), QStringList());
    }

    // A handler's error keeps both factors; the factor is set before the recalculation fails.
    void aFailingRecalculationAfterAPick()
    {
        WindowFixture window;
        QVERIFY(window.show());
        // From here on the boxes hold a zero divisor, so both picks below recalculate and fail in
        // the same way.
        window->Edit8->write(QStringLiteral("0"));
        QCOMPARE(window.takeErrors(), QStringList { "Floating point division by zero." });
        pick(window->ComboBox1, Mars);
        // takeErrors() also empties the list, which is why each of these checks expects a single
        // message and not a growing number.
        QCOMPARE(window.takeErrors(), QStringList { "Floating point division by zero." });
        QCOMPARE(state.ObjectBrightness, 60.0);
        QCOMPARE(window->Label26->text(), QString("1/15 sec."));
        pick(window->ComboBox2, FastFilm);
        QCOMPARE(window.takeErrors(), QStringList { "Floating point division by zero." });
        QCOMPARE(state.FilmExponent, 0.8);
        QCOMPARE(window->Label26->text(), QString("1/15 sec."));
    }

    // Only Label26 changes.
    void nothingElseIsWritten()
    {
        WindowFixture window;
        QVERIFY(window.show());
        // Halves the speed without a recalculation, so the label is out of date and the direct
        // call has something to change.
        setQuietly(window->Edit7, QStringLiteral("100"));
        QStringList before;
        // The search covers all levels of the window's children, so a label added to the window
        // later is included without changing this test.
        const auto labels = window->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            before << label->text();
        const auto boxes = window->findChildren<QLineEdit *>();
        for (const QLineEdit *box : boxes)
            before << box->text();
        window->exposurecalculate();
        QStringList after;
        // after.size() is the index of the current label, since both loops walk the same list in
        // the same order. For Label26 the old text is copied over, which leaves it out of the
        // comparison.
        for (const QLabel *label : labels)
            after << (label == window->Label26 ? before[after.size()] : label->text());
        for (const QLineEdit *box : boxes)
            after << box->text();
        QCOMPARE(after, before);
        // Proves that the call really wrote something: t = 100 / (100 x 10) = 0.1, corrected to
        // 0.158, which is nearest to 1/8.
        QCOMPARE(window->Label26->text(), QString("1/8 sec."));
    }
};

// Supplies main(), which creates the application object and runs the slots. The .moc file has to
// be included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(ExposureTest)
#include "tst_exposure.moc"
