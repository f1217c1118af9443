// The frame view's texts: the read-only snapshot of the settings window and the words and
// numbers written from a report, in the program's number forms.
#include "window/FrameTexts.h"

#include "calc/qnumtext.h"
#include "sky/ephemeris.h"
#include "window/Optic.h"

namespace skyframe {

namespace {

using framing::AngleUnit;
using framing::Gap;

// A number the view can use: it parses, fits a double and is above zero.
std::optional<double> positive(const QString &text)
{
    Extended value = 0;
    // The range check comes before the narrowing to double, and !(value > 0) also turns away a
    // NaN, which value <= 0 would let through.
    if (!numtext::tryStrToFloat(utf16(text), value) || !fpu::fitsDouble(value) || !(value > 0))
        return std::nullopt;
    return double(value);
}

QString sizeText(framing::Size s, int precision, int digits)
{
    return fixed(s.width, precision, digits) + QStringLiteral(" x ")
        + fixed(s.height, precision, digits);
}

// "1.0 x 0.7 degrees", in the unit the width decides, as the settings window's field lines.
QString fieldText(framing::Size degrees)
{
    // Indexed by the unit's number, so the order must match framing::AngleUnit.
    static const QString units[] = { QStringLiteral(" degrees"), QStringLiteral(" arc-minutes"),
                                     QStringLiteral(" arc-seconds") };
    // Both sides share the width's unit, so the two numbers can be compared; the height may then
    // fall below 1.
    const AngleUnit unit = framing::fieldUnit(degrees.width);
    return sizeText({ framing::inUnit(degrees.width, unit), framing::inUnit(degrees.height, unit) },
                    10, 1)
        + units[int(unit)];
}

// An angle in the unit that suits: 31.08 arc-minutes -> "31.1'".
QString objectAngleText(double degrees)
{
    const AngleUnit unit = framing::angleUnit(degrees);
    return angleText(framing::inUnit(degrees, unit), unit);
}

QString gapText(Gap gap)
{
    // Aperture leaves the switch for the return below it, so that no path ends without a text.
    switch (gap) {
    case Gap::FocalLength:
        return QStringLiteral("No system focal length: the optical train is incomplete");
    case Gap::ObjectSize:
        return QStringLiteral("Enter the size of the object photographed");
    case Gap::ObjectTooLarge:
        return QStringLiteral("An object of 180 degrees or more has no image");
    case Gap::PixelSize:
        return QStringLiteral("Enter the sensor's pixel size");
    case Gap::Camera:
        return QStringLiteral("Choose a camera: its pixel counts are missing");
    case Gap::FocalRatio:
        return QStringLiteral("No system f-ratio");
    case Gap::Aperture:
        break;
    }
    return QStringLiteral("Enter the telescope aperture");
}

// The first of the gaps that keep a line from being worked out, in words.
QString firstGap(const framing::Report &r, std::initializer_list<Gap> needs)
{
    // The order of needs is the order of importance: only the first gap found is told, and an
    // empty text means that none of them is lacking.
    for (Gap gap : needs) {
        if (r.lacks(gap))
            return gapText(gap);
    }
    return {};
}

QString pixelsText(framing::Size pixels)
{
    return sizeText(pixels, 18, 0) + QStringLiteral(" px");
}

QString summaryText(const framing::Report &r, const FrameTexts &t)
{
    // Taken from the report, not from t.discSize, which describe may have written for the list's
    // size instead of the framed one.
    const QString discSize = r.disc ? fixed(*r.disc, 5, 2) + QStringLiteral(" mm") : QString();
    QStringList parts;
    if (r.disc) {
        // t.picture.object must be filled in before this runs.
        QString disc = t.picture.object + QStringLiteral(": ") + discSize;
        if (r.discPixels)
            disc += QStringLiteral(" = ") + pixelsText(*r.discPixels);
        // The fill is a fraction: 0.85 is written as 85%.
        if (r.shortSideFill)
            disc += QStringLiteral(", fills ") + fixed(*r.shortSideFill * 100, 18, 0)
                + QStringLiteral("% of the sensor's short side");
        // "Fits in one frame" is claimed only when the fill is known; without a sensor to compare
        // with, neither phrase appears.
        if (r.mosaic)
            disc += QStringLiteral("; %1 x %2 panels").arg(r.mosaic->columns).arg(r.mosaic->rows);
        else if (r.shortSideFill)
            disc += QStringLiteral("; fits in one frame");
        parts << disc;
    }
    // Gaps follow the disc's part, or stand alone without one, in this fixed order.
    for (Gap gap :
         { Gap::FocalLength, Gap::ObjectSize, Gap::ObjectTooLarge, Gap::PixelSize, Gap::Camera }) {
        if (r.lacks(gap))
            parts << gapText(gap);
    }
    return parts.join(QStringLiteral("; "));
}

QString verdictText(const framing::Sampling &s, double seeing)
{
    // The tail shared by the verdicts: for 2 seconds of seeing and limits 0.67 and 1 it reads '
    // for 2.0" seeing (0.67-1.00"/px)'.
    const QString range = QStringLiteral(" for ") + fixed(seeing, 3, 1)
        + QStringLiteral("\" seeing (") + fixed(s.lowest, 3, 2) + QLatin1Char('-')
        + fixed(s.highest, 3, 2) + QStringLiteral("\"/px)");
    switch (s.verdict) {
    case framing::Verdict::WellSampled:
        return QStringLiteral("Well sampled") + range;
    case framing::Verdict::OverSampled:
        // scaleToUse is read on the strength of binningToUse alone, so the report has to set the
        // two together.
        if (s.binningToUse)
            return QStringLiteral("Over-sampled") + range
                + QStringLiteral(": bin %1 x %1 for ").arg(*s.binningToUse)
                + fixed(*s.scaleToUse, 3, 2) + QStringLiteral("\"/px");
        return QStringLiteral("Over-sampled") + range
            + QStringLiteral("; no binning up to %1 x %1 reaches it").arg(framing::maxBinning);
    case framing::Verdict::UnderSampled:
        break;
    }
    return QStringLiteral("Under-sampled") + range;
}

QString planetaryText(const framing::Report &r)
{
    // Lower case because the gap's text goes on after a colon here.
    if (!r.planetary)
        return QStringLiteral("Planetary: ") + gapText(Gap::PixelSize).toLower();
    QString text
        = QStringLiteral("Planetary: Nyquist at f/") + fixed(r.planetary->nyquistRatio, 3, 1);
    if (!r.planetary->barlow)
        return text + QStringLiteral("; ") + gapText(Gap::FocalRatio);
    // The f-ratio box holds the system's f-ratio to one decimal.
    const double barlow = *r.planetary->barlow;
    // The Barlow factor is the Nyquist ratio over the system's, so dividing by it gives the
    // system's back: Nyquist f/20 with a factor of 2 means now f/10.
    text += QStringLiteral(", now f/") + fixed(r.planetary->nyquistRatio / barlow, 3, 1);
    // A factor of 1 or less means that the system is slow enough already: at f/25 against Nyquist
    // f/20 it is 0.80.
    if (barlow <= 1)
        return text + QStringLiteral(": already at or beyond it (x") + fixed(barlow, 3, 2)
            + QStringLiteral(")");
    return text + QStringLiteral(": x") + fixed(barlow, 3, 2) + QStringLiteral(" Barlow");
}

QString limitsText(const framing::Report &r)
{
    // Both arms are made a QString, because with Qt's string builder on, + yields types that
    // differ between the arms and ?: needs a common one.
    QString airy = r.airy
        ? QString(QStringLiteral("Airy disc ") + fixed(*r.airy, 3, 1) + QStringLiteral(" \u00b5m"))
        : QString(QStringLiteral("Airy disc: ") + gapText(Gap::FocalRatio).toLower());
    if (r.airyPixels)
        airy += QStringLiteral(" = ") + fixed(*r.airyPixels, 3, 2) + QStringLiteral(" px");
    QString dawes = r.dawes
        ? QString(QStringLiteral("Dawes limit ") + fixed(*r.dawes, 3, 2) + QStringLiteral("\""))
        : QString(QStringLiteral("Dawes limit: ") + gapText(Gap::Aperture).toLower());
    if (r.dawesPixels)
        dawes += QStringLiteral(" = ") + fixed(*r.dawesPixels, 3, 2) + QStringLiteral(" px");
    return airy + QStringLiteral("; ") + dawes;
}

} // namespace

FrameSnapshot readSnapshot(const TConfigform &w)
{
    FrameSnapshot s;
    framing::Inputs &in = s.inputs;
    in.focalLength = positive(w.Edit9->text());
    in.focalRatio = positive(w.Edit6->text());
    in.aperture = positive(w.Edit1->text());
    if (const auto size = positive(w.Edit11->text())) {
        const int unit = w.RadioGroup2->itemIndex();
        // To degrees: 1 is minutes, 2 is seconds, anything else counts as degrees. 31.08 in
        // minutes becomes 0.518.
        in.objectSize = unit == 1 ? *size / 60 : unit == 2 ? *size / 3600 : *size;
    }
    const int camera = w.ComboBox4->itemIndex();
    const qsizetype record = 4 * qsizetype(camera);
    in.pixelsAcross = positive(w.Memo2->line(record));
    in.pixelsDown = positive(w.Memo2->line(record + 1));
    in.pixelWidth = positive(w.Edit13->text());
    in.pixelHeight = positive(w.Edit14->text());
    s.camera = camera >= 0 ? w.ComboBox4->itemText(camera) : QString();
    s.exposureEntry = w.ComboBox1->itemIndex();

    // The size guide's object names the disc only while the box still holds its size and unit.
    s.object = QStringLiteral("Object");
    const int chosen = w.ComboBox3->itemIndex();
    // Kept whether or not the size box still agrees, unlike s.object below.
    if (chosen >= 0)
        s.listName = w.ComboBox3->itemText(chosen);
    const QString &line = w.Memo1->line(chosen);
    // The letter's place in this string is the matching index of RadioGroup2.
    static const QString letters = QStringLiteral("dms");
    // A line is a unit letter followed by the size. The comparison is by text: "m30" matches "30"
    // with minutes chosen, but not "30.0". The length test comes first because front() needs a
    // character, and a lone letter would otherwise match an empty box.
    if (line.size() >= 2 && line.mid(1, 20) == w.Edit11->text()
        && letters.indexOf(line.front()) == w.RadioGroup2->itemIndex())
        s.object = w.ComboBox3->itemText(chosen);
    return s;
}

// The report must come from these same inputs: a disc in it is taken as proof that objectSize is
// set. The picture's texts are written first, since the summary quotes them.
FrameTexts describe(const FrameSnapshot &s, const framing::Report &r)
{
    FrameTexts t;
    if (r.filmField) {
        t.filmField = fieldText(*r.filmField);
        t.picture.film = QStringLiteral("35 mm film  ") + t.filmField;
    } else {
        t.picture.film = QStringLiteral("35 mm film");
    }
    if (r.sensor) {
        t.sensorSize = sizeText(*r.sensor, 10, 1) + QStringLiteral(" mm");
        t.picture.sensor = s.camera.isEmpty() ? QStringLiteral("Sensor") : s.camera;
        if (r.sensorField) {
            t.sensorField = fieldText(*r.sensorField);
            t.picture.sensor += QStringLiteral("  ") + t.sensorField;
        }
    }
    if (r.disc) {
        // The settings window's figure is the list's size; the view frames tonight's.
        const double listDisc = s.listSize && s.inputs.focalLength
            ? framing::imageSize(*s.listSize, *s.inputs.focalLength)
            : *r.disc;
        t.discSize = fixed(listDisc, 5, 2) + QStringLiteral(" mm");
        t.picture.object = s.object + QLatin1Char(' ') + objectAngleText(*s.inputs.objectSize);
        if (s.listSize) {
            // Compared as written, so a flattening lost in the rounding does not print the same
            // size twice.
            if (s.polarSize
                && objectAngleText(*s.polarSize) != objectAngleText(*s.inputs.objectSize))
                t.picture.object += QStringLiteral(" x ") + objectAngleText(*s.polarSize);
            t.picture.object += QStringLiteral(" tonight (the list: ")
                + objectAngleText(*s.listSize) + QStringLiteral(")");
        }
    }
    // An oblate disc covers fewer pixels from pole to pole.
    framing::Report shown = r;
    // Only the copy's height shrinks, and with it the summary's pixel count: 40 pixels at a polar
    // size of 47 against 50 become 37.6, written as 38.
    if (s.polarSize && shown.discPixels && s.inputs.objectSize)
        shown.discPixels->height *= *s.polarSize / *s.inputs.objectSize;
    t.summary = summaryText(shown, t);
    if (r.sampling) {
        t.scale = sizeText(r.sampling->scale, 3, 2);
        t.scaleLine = QStringLiteral("Image scale ") + t.scale + QStringLiteral("\"/px");
        t.verdict = verdictText(*r.sampling, s.inputs.seeing);
    } else {
        // Without a sampling the line names the first thing missing, and scale and verdict stay
        // empty.
        t.scaleLine = QStringLiteral("Image scale: ")
            + firstGap(r, { Gap::FocalLength, Gap::PixelSize }).toLower();
    }
    // The Nyquist f-ratio and the Barlow are advice for the Moon and the planets only.
    const auto body = sky::bodyNamed(s.object.toStdString());
    // For the Sun, or when the name is no body's, the planetary line stays empty.
    if (body && *body != sky::Body::Sun)
        t.planetary = planetaryText(r);
    t.limits = limitsText(r);
    return t;
}

} // namespace skyframe
