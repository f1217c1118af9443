// Fields of view on 35 mm film and on the sensor, and the Dawes limit of the aperture.
#include "settingswindow/Optic.h"

#include "desktop/qnumtext.h"
#include "settingswindow/calculations/state.h"

namespace skyframe {

namespace {

// The field of a frame of width by height mm at the system focal length, as
// "1.0 x 0.7 degrees": degrees while the width exceeds 1 degree, else arc-minutes while it
// exceeds 1 arc-minute, else arc-seconds. Only the width decides the unit.
QString fieldText(double width, double height)
{
    const double degreesPerRadian = fpu::store(fpu::div(45, fpu::atan(1)));
    const auto angle = [&](double size) {
        return fpu::store(fpu::mul(fpu::atan(fpu::div(fpu::div(size, 2), state.SystemFocalLength)),
                                   fpu::mul(2, degreesPerRadian)));
    };
    double fieldWidth = angle(width);
    double fieldHeight = angle(height);
    QString unit = QStringLiteral(" degrees");
    if (!(fieldWidth > 1)) {
        fieldWidth = fpu::store(fpu::mul(fieldWidth, 60));
        fieldHeight = fpu::store(fpu::mul(fieldHeight, 60));
        unit = QStringLiteral(" arc-minutes");
        if (!(fieldWidth > 1)) {
            fieldWidth = fpu::store(fpu::mul(fieldWidth, 60));
            fieldHeight = fpu::store(fpu::mul(fieldHeight, 60));
            unit = QStringLiteral(" arc-seconds");
        }
    }
    return fixed(fieldWidth, 10, 1) + QStringLiteral(" x ") + fixed(fieldHeight, 10, 1) + unit;
}

// The aperture text compared byte-wise with a single blank: the empty text, the blank itself and
// any text starting with a control character sort at or below it.
bool atOrBelowBlank(const QString &text)
{
    return text.isEmpty() || text.front() < QLatin1Char(' ') || text == QLatin1String(" ");
}

} // namespace

void TConfigform::Calcfield(QObject *)
{
    if (!(state.Magnification > 0)) {
        Blank();
        Label9->write(QStringLiteral("Too close"));
        Label43->write(QStringLiteral("Too close"));
        return;
    }
    Label9->write(fieldText(36, 24));
    if (Edit13->text().isEmpty() || Edit14->text().isEmpty())
        return;

    const qsizetype first = 4 * qsizetype(ComboBox4->itemIndex());
    // The counts and sizes go into their products as read; each product is held.
    const Extended pixelsAcross = parseExtended(Memo2->line(first));
    const Extended pixelWidth = parseExtended(Edit13->text());
    const Extended pixelsDown = parseExtended(Memo2->line(first + 1));
    const Extended pixelHeight = parseExtended(Edit14->text());
    const double width = fpu::store(fpu::div(fpu::store(fpu::mul(pixelsAcross, pixelWidth)), 1000));
    const double height = fpu::store(fpu::div(fpu::store(fpu::mul(pixelsDown, pixelHeight)), 1000));
    Label43->write(fieldText(width, height));

    if (atOrBelowBlank(Edit1->text())) {
        Label47->write(QStringLiteral("Dawes Limit (arc-secs)  ERR"));
    } else {
        // The limit goes to the display as computed, not held: 116 / 800 shows "0.15", where the
        // double just below 0.145 would show "0.14".
        Label47->write(QStringLiteral("Dawes Limit (arc-secs)  ")
                       + fixed(fpu::div(116, parseExtended(Edit1->text())), 3, 2));
    }
    Label47->show();
}

} // namespace skyframe
