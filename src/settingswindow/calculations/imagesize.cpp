// Image size on the film or sensor and on the enlargement, pixel coverage and arc-seconds per
// pixel.
#include "settingswindow/Optic.h"

#include "desktop/qnumtext.h"

namespace skyframe {

namespace {

// Serves both as the text shown for a value that can't be worked out and as the marker
// pixelcalculate looks for in Edit9.
const QString notAvailable = QStringLiteral("ERR");

// 206.265 rounded once to the extended type, as its literal would be: the quotient of two exact
// integers is, on every architecture.
const Extended arcSecondsPerRadianInThousands = Extended(206265) / 1000;

} // namespace

// Focal length, enlargement and angle are all required, and one empty box blanks every line. The
// pixel sizes are optional and affect only the coverage line.
void TConfigform::ImageCalculate()
{
    if (Edit9->text().isEmpty() || Edit10->text().isEmpty() || Edit11->text().isEmpty()) {
        Imageblank();
        return;
    }
    const double focalLength = parseHeld(Edit9->text());
    const double enlargement = parseHeld(Edit10->text());
    double angle = parseHeld(Edit11->text());
    // Index 0, or no choice (-1), leaves the angle in degrees; 30 arc-minutes become 0.5.
    if (RadioGroup2->itemIndex() == 1)
        angle = fpu::store(fpu::div(angle, 60));
    else if (RadioGroup2->itemIndex() == 2)
        angle = fpu::store(fpu::div(angle, 3600));
    // atan(1) is a quarter of pi, so this gives about 57.2958.
    const double degreesPerRadian = fpu::store(fpu::div(45, fpu::atan(1)));
    angle = fpu::store(fpu::div(angle, degreesPerRadian));
    // 2F tan(a/2), written as the sine over the cosine.
    const double image
        = fpu::store(fpu::div(fpu::mul(fpu::sin(fpu::div(angle, 2)), fpu::mul(2, focalLength)),
                              fpu::cos(fpu::div(angle, 2))));
    // With 2000 mm and 0.5 degrees the image is 4000 x tan(0.25 degrees), about 17.45 mm.
    Label22->write(QStringLiteral("On Film/Sensor       ") + fixed(image, 5, 2)
                   + QStringLiteral(" mm"));
    Label23->write(QStringLiteral("On Enlargement       ")
                   + fixed(fpu::mul(image, enlargement), 10, 1) + QStringLiteral(" mm"));

    // The factor 1000 turns the image's mm into micrometres, the unit of the pixel size: 17.45 mm
    // over 9 gives about 1939 pixels. Each direction is tested separately, so one can read ERR
    // beside a number.
    const auto coverage = [image](const EditBox *pixelSize) {
        if (pixelSize->text().isEmpty())
            return notAvailable;
        const double size = parseHeld(pixelSize->text());
        return fixed(fpu::div(fpu::mul(image, 1000), size), 4, 0).left(10);
    };
    const QString across = coverage(Edit13);
    const QString down = coverage(Edit14);
    Label29->write(QStringLiteral("Pixel coverage         ") + across + QStringLiteral(" x ")
                   + down);
    Label29->show();
}

void TConfigform::Imageblank()
{
    Label22->write(QStringLiteral("On Film/Sensor          ERR"));
    Label23->write(QStringLiteral("On Enlargement          ERR"));
    Label29->write(QStringLiteral("Pixel coverage          ERR"));
}

// Needs neither angle nor enlargement: a 9 micrometre pixel at 2000 mm gives 206.265 x 9 / 2000,
// about 0.93.
void TConfigform::pixelcalculate()
{
    const auto scale = [this](const EditBox *pixelSize) {
        // The marker must be caught before parsing, since it is not a number.
        if (Edit9->text() == notAvailable || Edit9->text().isEmpty() || pixelSize->text().isEmpty())
            return notAvailable;
        const double focalLength = parseHeld(Edit9->text());
        const double size = parseHeld(pixelSize->text());
        return fixed(fpu::div(fpu::mul(arcSecondsPerRadianInThousands, size), focalLength), 3, 2)
            .left(10);
    };
    const QString across = scale(Edit13);
    const QString down = scale(Edit14);
    Label30->write(QStringLiteral("Arc-secs/pixel          ") + across + QStringLiteral(" x ")
                   + down);
    Label30->show();
}

// The unit affects only the angle, so the arc-seconds per pixel stay as they are.
void TConfigform::RadioGroup2Click(QObject *)
{
    ImageCalculate();
}

} // namespace skyframe
