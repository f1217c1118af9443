// Film exposure for the Solar System subjects: the base time from the f-ratio, film speed,
// filter factor and subject, the film's reciprocity correction, and the display.
#include "settingswindow/Optic.h"

#include "desktop/qnumtext.h"
#include "settingswindow/calculations/state.h"

#include <array>

namespace skyframe {

namespace {

// Works out a film exposure time and shows it in Label26. The two list handlers turn a list
// position into a brightness or a film exponent in `state`, then call exposurecalculate, which
// also reads f-ratio, film speed and filter factor from their boxes. The entries of both tables
// must therefore stay in the order of their lists. Times up to 1.4 seconds are shown as the
// nearest shutter speed, longer ones as whole seconds.
constexpr std::array<double, 10> subjectBrightness { 10, 20, 40, 80, 200, 60, 400, 60, 30, 10 };
constexpr std::array<double, 3> filmExponents { 0.65, 0.8, 1.0 };

struct ShutterSpeed {
    double time; // seconds, as the decimal the speed is known by (1/60 is 0.016667)
    const char *name;
};
// Must stay in rising order: the search lets a later row win a tie, and that gives the longer time
// only while the rows ascend.
constexpr std::array<ShutterSpeed, 12> shutterSpeeds { {
    { 0.0005, "1/2000" },
    { 0.001, "1/1000" },
    { 0.002, "1/500" },
    { 0.004, "1/250" },
    { 0.008, "1/125" },
    { 0.016667, "1/60" },
    { 0.033333, "1/30" },
    { 0.066667, "1/15" },
    { 0.125, "1/8" },
    { 0.25, "1/4" },
    { 0.5, "1/2" },
    { 1.0, "1" },
} };

// The speed nearest to the time on a logarithmic scale; of two equally near, the longer.
const char *nearestShutterSpeed(double time)
{
    // The time must be above zero for its logarithm; the caller passes only 0.0005 to 1.4.
    // Comparing logarithms compares ratios, so 0.18 goes to 1/4 (distance 0.33) rather than 1/8
    // (0.36), though 0.125 is closer by plain difference.
    const double logTime = fpu::store(fpu::ln(time));
    std::size_t best = 0;
    Extended bestDistance
        = extended::abs(fpu::sub(fpu::store(fpu::ln(shutterSpeeds[0].time)), logTime));
    for (std::size_t row = 1; row < shutterSpeeds.size(); ++row) {
        const Extended distance
            = extended::abs(fpu::sub(fpu::store(fpu::ln(shutterSpeeds[row].time)), logTime));
        if (distance <= bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    return shutterSpeeds[best].name;
}

} // namespace

void TConfigform::exposurecalculate()
{
    if (Edit6->text().isEmpty() || Edit7->text().isEmpty() || Edit8->text().isEmpty()) {
        Label26->write(QStringLiteral("ERR"));
        return;
    }
    const double fRatio = parseHeld(Edit6->text());
    const double speed = parseHeld(Edit7->text());
    const double filter = parseHeld(Edit8->text());
    const double effectiveSpeed = fpu::store(fpu::div(speed, filter));
    // At f/8, speed 100, filter 1 and brightness 80 this is 64 / (100 x 80) = 0.008 seconds. An
    // exponent of 1.0 leaves the time unchanged below, while 0.8 turns 3 seconds into 4^1.25 - 1,
    // about 4.66, shown as "5 secs."
    const double time = fpu::store(
        fpu::div(fpu::mul(fRatio, fRatio), fpu::mul(effectiveSpeed, state.ObjectBrightness)));
    // Reciprocity failure: |t + 1| to the power 1/p, less 1.
    const double corrected
        = fpu::store(fpu::sub(fpu::exp(fpu::mul(fpu::ln(extended::abs(fpu::add(time, 1))),
                                                fpu::div(1, state.FilmExponent))),
                              1));
    const Extended wholeSeconds = fpu::trunc(fpu::add(corrected, 0.5));
    // The plural depends on the rounded value, so 1.45 reads "1 sec."
    const QString suffix = wholeSeconds > 1 ? QStringLiteral(" secs.") : QStringLiteral(" sec.");

    if (corrected > 300)
        Label26->write(QStringLiteral("over 5 minutes"));
    else if (corrected > 1.4)
        Label26->write(general(wholeSeconds, 3, 0) + suffix);
    else if (corrected < 0.0005)
        Label26->write(QStringLiteral("less than 1/2000 sec."));
    else
        Label26->write(
            QString(QString::fromLatin1(nearestShutterSpeed(corrected)) + suffix).left(13));
}

void TConfigform::ComboBox1Change(QObject *)
{
    const int index = ComboBox1->itemIndex();
    // With no valid choice the previous brightness stays in force, and the exposure is still
    // worked out again.
    if (index >= 0 && index < int(subjectBrightness.size()))
        state.ObjectBrightness = subjectBrightness[std::size_t(index)];
    exposurecalculate();
}

void TConfigform::ComboBox2Change(QObject *)
{
    const int index = ComboBox2->itemIndex();
    if (index >= 0 && index < int(filmExponents.size()))
        state.FilmExponent = filmExponents[std::size_t(index)];
    exposurecalculate();
}

} // namespace skyframe
