// The frame view's texts: the read-only snapshot of the settings window and the words and
// numbers written from a report, in the program's number forms.
#include "frameview/FrameTexts.h"

#include "desktop/qnumtext.h"
#include "settingswindow/Optic.h"
#include "settingswindow/calculations/state.h"
#include "sky/ephemeris.h"

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

using framing::AngleUnit;
using framing::Gap;

// A number the view can use: it parses, fits a double and is above zero.
std::optional<double> positive(const QString &text)
{
    Extended value = 0;
    if (!numtext::tryStrToFloat(utf16(text), value) || !fpu::fitsDouble(value) || !(value > 0))
        return std::nullopt;
    return double(value);
}

// A result the settings window wrote into a box rounded to `digits` decimals: the value it was
// worked out as while the box still shows that value, else what the box holds (a typed f-ratio).
std::optional<double> unrounded(const QString &text, double worked, int digits)
{
    if (std::isfinite(worked) && worked > 0 && fixed(worked, 20, digits) == text)
        return worked;
    return positive(text);
}

// Why a box gives the focal length no number: "enter the aperture", "the focal length is 0".
QString boxGap(const QString &text, const QString &name)
{
    if (text.isEmpty())
        return QStringLiteral("enter the ") + name;
    Extended value = 0;
    if (!numtext::tryStrToFloat(utf16(text), value) || !fpu::fitsDouble(value))
        return QStringLiteral("the ") + name + QStringLiteral(" is not a number");
    if (value == 0)
        return QStringLiteral("the ") + name + QStringLiteral(" is 0");
    if (value < 0)
        return QStringLiteral("the ") + name + QStringLiteral(" is negative");
    return {};
}

// Why the settings window shows no system focal length: the first box of the chosen optical
// train that is empty, unreadable, 0 or negative, in the order the settings window reads them.
QString focalLengthGap(const TConfigform &w)
{
    const int configuration = w.RadioGroup1->itemIndex();
    if (configuration < 0)
        return QStringLiteral("no configuration is chosen");
    if (configuration == 4 && w.Label9->text() == QLatin1String("Not Allowed"))
        return QStringLiteral("the projection distance equals the lens's focal length");
    std::vector<std::pair<const EditBox *, QString>> boxes
        = { { w.Edit1, QStringLiteral("aperture") }, { w.Edit2, QStringLiteral("focal length") } };
    if (configuration == 1)
        boxes.emplace_back(w.Edit5, QStringLiteral("Barlow factor"));
    else if (configuration == 2)
        boxes.emplace_back(w.Edit12, QStringLiteral("reducer factor"));
    else if (configuration == 3)
        boxes.insert(boxes.end(),
                     { { w.Edit3, QStringLiteral("eyepiece focal length") },
                       { w.Edit4, QStringLiteral("camera lens focal length") } });
    else if (configuration == 4)
        boxes.insert(boxes.end(),
                     { { w.Edit3, QStringLiteral("projection lens focal length") },
                       { w.Edit4, QStringLiteral("projection distance") } });
    for (const auto &[box, name] : boxes) {
        if (const QString gap = boxGap(box->text(), name); !gap.isEmpty())
            return gap;
    }
    const QString system = boxGap(w.Edit9->text(), QStringLiteral("system focal length"));
    return system.isEmpty() ? QStringLiteral("the optical train gives none") : system;
}

QString sizeText(framing::Size s)
{
    return figure(s.width) + QStringLiteral(" x ") + figure(s.height);
}

// "1.02 x 0.677 degrees", in the unit the width decides, as the settings window's field lines.
QString fieldText(framing::Size degrees)
{
    static const QString units[] = { QStringLiteral(" degrees"), QStringLiteral(" arc-minutes"),
                                     QStringLiteral(" arc-seconds") };
    const AngleUnit unit = framing::fieldUnit(degrees.width);
    return sizeText({ framing::inUnit(degrees.width, unit), framing::inUnit(degrees.height, unit) })
        + units[int(unit)];
}

// Object sizes are told in arc-seconds below this many, where arc-minutes would keep too few
// digits.
constexpr double mostArcSeconds = 100;

// An object's size in the unit that suits, to three figures: 31.08 arc-minutes -> "31.1'", 63.2
// arc-seconds -> "63.2\"". Tonight's sizes under a degree to the arc-second: "33'04\"".
QString objectAngleText(double degrees, bool tonight = false)
{
    const double seconds = degrees * 3600;
    if (seconds < mostArcSeconds)
        return angleText(seconds, AngleUnit::ArcSeconds);
    const AngleUnit unit = framing::angleUnit(degrees);
    if (tonight && unit == AngleUnit::ArcMinutes)
        return toTheArcSecond(seconds);
    return angleText(framing::inUnit(degrees, unit), unit);
}

QString gapText(Gap gap, const FrameSnapshot &s)
{
    switch (gap) {
    case Gap::FocalLength:
        return QStringLiteral("No system focal length: ") + s.focalLengthGap;
    case Gap::ObjectSize:
        return QStringLiteral("Enter the size of the object photographed");
    case Gap::ObjectTooLarge:
        return QStringLiteral("An object of 180 degrees or more has no image");
    case Gap::ImageTooLarge:
        return QStringLiteral("The object's image is too large to work out");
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

} // namespace

QString inLine(const QString &gap)
{
    return gap.isEmpty() ? gap : gap.front().toLower() + gap.mid(1);
}

QString firstGap(const framing::Report &r, const FrameSnapshot &s, std::initializer_list<Gap> needs)
{
    for (Gap gap : needs) {
        if (r.lacks(gap))
            return gapText(gap, s);
    }
    return {};
}

namespace {

// A count of pixels: "under a pixel" below one, since a fraction of a pixel is no image.
QString pixelText(double pixels)
{
    return pixels < 1 ? QStringLiteral("under a pixel") : figure(pixels) + QStringLiteral(" px");
}

// Both sides under a pixel read as one; a side of a pixel or more keeps the pair's figures.
QString pixelsText(framing::Size pixels)
{
    if (std::max(pixels.width, pixels.height) < 1)
        return pixelText(pixels.width);
    return sizeText(pixels) + QStringLiteral(" px");
}

QString summaryText(const framing::Report &r, const FrameSnapshot &s, const FrameTexts &t)
{
    QStringList parts;
    if (r.disc) {
        QString disc
            = t.picture.object + QStringLiteral(": ") + figure(*r.disc) + QStringLiteral(" mm");
        // The binning is said once, here; the other pixel figures follow it without saying.
        const QString pixels = s.inputs.binning > 1
            ? QStringLiteral(", at %1 x %1 binning: ").arg(s.inputs.binning)
            : QStringLiteral(" = ");
        if (r.discPixels)
            disc += pixels + pixelsText(*r.discPixels);
        else if (!r.lacks(Gap::PixelSize))
            disc += pixels + QStringLiteral("too many pixels to count");
        if (r.shortSideFill)
            disc += QStringLiteral(", fills ") + figure(*r.shortSideFill * 100)
                + QStringLiteral("% of the sensor's short side");
        if (r.mosaic && std::max(r.mosaic->columns, r.mosaic->rows) >= framing::maxPanels)
            disc += QStringLiteral("; a million panels or more along a side");
        else if (r.mosaic && r.sensor)
            // Where the panels are first named: which count runs along the long side.
            disc += QStringLiteral("; %1 x %2 panels (%3 along the sensor's long side)")
                        .arg(r.mosaic->columns)
                        .arg(r.mosaic->rows)
                        .arg(r.sensor->width >= r.sensor->height ? r.mosaic->columns
                                                                 : r.mosaic->rows);
        else if (r.shortSideFill)
            disc += QStringLiteral("; fits in one frame");
        parts << disc;
    }
    for (Gap gap : { Gap::FocalLength, Gap::ObjectSize, Gap::ObjectTooLarge, Gap::ImageTooLarge,
                     Gap::PixelSize, Gap::Camera }) {
        if (r.lacks(gap))
            parts << gapText(gap, s);
    }
    return parts.join(QStringLiteral("; "));
}

QString verdictText(const framing::Sampling &s, double seeing, bool planetary)
{
    // The seeing as its box shows it.
    const QString range = QStringLiteral(" for ") + fixed(seeing, 3, 1)
        + QStringLiteral("\" seeing (") + figure(s.lowest) + QLatin1Char('-') + figure(s.highest)
        + QStringLiteral("\"/px)");
    switch (s.verdict) {
    case framing::Verdict::WellSampled:
        return QStringLiteral("Well sampled") + range;
    case framing::Verdict::OverSampled:
        if (planetary)
            return QStringLiteral("Over-sampled") + range
                + QStringLiteral(" for long exposures; the planetary line gives the sampling");
        if (s.binningToUse)
            return QStringLiteral("Over-sampled") + range
                + QStringLiteral(": bin %1 x %1 for ").arg(*s.binningToUse) + figure(*s.scaleToUse)
                + QStringLiteral("\"/px");
        return QStringLiteral("Over-sampled") + range
            + QStringLiteral("; no binning up to %1 x %1 reaches it").arg(framing::maxBinning);
    case framing::Verdict::UnderSampled:
        break;
    }
    return QStringLiteral("Under-sampled") + range;
}

QString planetaryText(const framing::Report &r, const FrameSnapshot &s)
{
    if (!r.planetary)
        return QStringLiteral("Planetary: ") + inLine(gapText(Gap::PixelSize, s));
    QString text = QStringLiteral("Planetary: Nyquist at f/") + figure(r.planetary->nyquistRatio);
    if (!r.planetary->barlow)
        return text + QStringLiteral("; ") + gapText(Gap::FocalRatio, s);
    const double barlow = *r.planetary->barlow;
    text += QStringLiteral(", now f/") + figure(*s.inputs.focalRatio);
    // One advice for the Moon and the planets, this line's, with its reason.
    const QString why = QStringLiteral(
        " (short exposures freeze the seeing, so the optics' own limit sets the sampling)");
    if (barlow > 1)
        return text + QStringLiteral(": x") + figure(barlow) + QStringLiteral(" Barlow") + why;
    text += QStringLiteral(": already at or beyond it (x") + figure(barlow) + QLatin1Char(')');
    // Binning by b takes the Nyquist f-ratio b times further: the most that stays within it.
    const int binning = std::min(int(std::floor(1 / barlow)), framing::maxBinning);
    if (binning >= 2)
        return text + QStringLiteral("; bin %1 x %1").arg(binning) + why;
    return text;
}

QString limitsText(const framing::Report &r, const FrameSnapshot &s)
{
    QString airy = r.airy
        ? QString(QStringLiteral("Airy disc ") + figure(*r.airy) + QStringLiteral(" \u00b5m"))
        : QString(QStringLiteral("Airy disc: ") + inLine(gapText(Gap::FocalRatio, s)));
    if (r.airyPixels)
        airy += QStringLiteral(" = ") + pixelText(*r.airyPixels);
    QString dawes = r.dawes
        ? QString(QStringLiteral("Dawes limit ") + figure(*r.dawes) + QStringLiteral("\""))
        : QString(QStringLiteral("Dawes limit: ") + inLine(gapText(Gap::Aperture, s)));
    if (r.dawesPixels)
        dawes += QStringLiteral(" = ") + pixelText(*r.dawesPixels);
    return airy + QStringLiteral("; ") + dawes;
}

QString opticText(const framing::Report &r, const FrameSnapshot &s)
{
    QString text = QStringLiteral("Optic: ") + s.optic;
    if (!s.configuration.isEmpty())
        text += QStringLiteral(", ") + s.configuration;
    if (r.lacks(Gap::FocalLength))
        return text + QStringLiteral("; ") + inLine(gapText(Gap::FocalLength, s));
    text += QStringLiteral("; focal length ") + s.focalLengthText + QStringLiteral(" mm");
    if (!s.focalRatioText.isEmpty())
        text += QStringLiteral(", f/") + s.focalRatioText;
    return text;
}

QString cameraText(const framing::Report &r, const FrameSnapshot &s, const FrameTexts &t)
{
    QString text = QStringLiteral("Camera: ") + s.camera;
    if (!r.sensor)
        return text + QStringLiteral("; ")
            + inLine(firstGap(r, s, { Gap::PixelSize, Gap::Camera }));
    return text + QStringLiteral(", ") + t.sensorSize + QStringLiteral(", ")
        + fixed(*s.inputs.pixelsAcross, 18, 0) + QStringLiteral(" x ")
        + fixed(*s.inputs.pixelsDown, 18, 0) + QStringLiteral(" pixels of ")
        + sizeText({ *s.inputs.pixelWidth, *s.inputs.pixelHeight }) + QStringLiteral(" \u00b5m");
}

} // namespace

QString figure(double value)
{
    QString text = general(value, 3, 0);
    const qsizetype exponent = text.indexOf(QLatin1Char('E'));
    if (exponent >= 0) {
        // Up to a million the three digits are written out: "2870", not "2.87E3".
        Extended rounded = 0;
        if (numtext::tryStrToFloat(utf16(text), rounded) && extended::abs(rounded) >= 1
            && extended::abs(rounded) < 1e6)
            return fixed(rounded, 18, 0);
    }
    // The general form drops trailing zeros: they are put back, up to three digits ("10.0").
    const qsizetype end = exponent >= 0 ? exponent : text.size();
    int digits = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (text[i].isDigit() && (digits > 0 || text[i] != QLatin1Char('0')))
            ++digits;
    }
    if (digits == 0 || digits >= 3)
        return text;
    const QChar separator(numtext::decimalSeparator());
    text.insert(end,
                (text.left(end).contains(separator) ? QString() : QString(separator))
                    + QString(3 - digits, QLatin1Char('0')));
    return text;
}

QString toTheArcSecond(double arcSeconds)
{
    const long whole = std::lround(arcSeconds);
    return QStringLiteral("%1'%2\"").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QStringList FrameTexts::lines() const
{
    QStringList all { opticLine, cameraLine, summary, scaleLine, verdict, planetary, limits };
    all.removeAll(QString());
    return all;
}

FrameSnapshot readSnapshot(const TConfigform &w)
{
    FrameSnapshot s;
    framing::Inputs &in = s.inputs;
    in.aperture = positive(w.Edit1->text());
    s.focalLengthText = w.Edit9->text();
    s.focalRatioText = w.Edit6->text();
    in.focalLength = unrounded(s.focalLengthText, state.SystemFocalLength, 1);
    if (in.focalLength && in.aperture)
        in.focalRatio = unrounded(s.focalRatioText, *in.focalLength / *in.aperture, 2);
    else
        in.focalRatio = positive(s.focalRatioText);
    if (!in.focalLength)
        s.focalLengthGap = focalLengthGap(w);
    if (const auto size = positive(w.Edit11->text())) {
        const int unit = w.RadioGroup2->itemIndex();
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
    if (chosen >= 0)
        s.listName = w.ComboBox3->itemText(chosen);
    const QString &line = w.Memo1->line(chosen);
    static const QString letters = QStringLiteral("dms");
    if (line.size() >= 2 && line.mid(1, 20) == w.Edit11->text()
        && letters.indexOf(line.front()) == w.RadioGroup2->itemIndex())
        s.object = w.ComboBox3->itemText(chosen);
    // Likewise the optic, while its aperture and focal length are in their boxes.
    s.optic = QStringLiteral("Optic");
    const int optic = w.ComboBox5->itemIndex();
    if (optic >= 0 && w.Memo3->line(2 * qsizetype(optic)) == w.Edit1->text()
        && w.Memo3->line(2 * qsizetype(optic) + 1) == w.Edit2->text())
        s.optic = w.ComboBox5->itemText(optic);
    s.configuration = w.captionlabel->text();
    return s;
}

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
        t.sensorSize = sizeText(*r.sensor) + QStringLiteral(" mm");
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
        t.discSize = figure(listDisc) + QStringLiteral(" mm");
        const bool tonight = s.listSize.has_value();
        const QString size = objectAngleText(*s.inputs.objectSize, tonight);
        t.picture.object = s.object + QLatin1Char(' ') + size;
        if (tonight) {
            if (s.polarSize && objectAngleText(*s.polarSize, true) != size)
                t.picture.object += QStringLiteral(" x ") + objectAngleText(*s.polarSize, true);
            t.picture.object += QStringLiteral(" tonight (the list: ")
                + objectAngleText(*s.listSize) + QStringLiteral(")");
        }
    }
    t.opticLine = opticText(r, s);
    t.cameraLine = cameraText(r, s, t);
    // An oblate disc covers fewer pixels from pole to pole, an object of the catalogue's shape
    // fewer along its minor axis.
    framing::Report shown = r;
    if (s.polarSize && shown.discPixels && s.inputs.objectSize)
        shown.discPixels->height *= *s.polarSize / *s.inputs.objectSize;
    else if (s.inputs.axisRatio && shown.discPixels)
        shown.discPixels->height *= *s.inputs.axisRatio;
    t.summary = summaryText(shown, s, t);
    // The Nyquist f-ratio and the Barlow are advice for the Moon and the planets only.
    const auto body = sky::bodyNamed(s.object.toStdString());
    const bool planetary = body && *body != sky::Body::Sun;
    if (r.sampling) {
        t.scale = sizeText(r.sampling->scale);
        t.scaleLine = QStringLiteral("Image scale ") + t.scale + QStringLiteral("\"/px");
        t.verdict = verdictText(*r.sampling, s.inputs.seeing, planetary);
    } else {
        t.scaleLine = QStringLiteral("Image scale: ")
            + inLine(firstGap(r, s, { Gap::FocalLength, Gap::PixelSize }));
    }
    if (planetary)
        t.planetary = planetaryText(r, s);
    t.limits = limitsText(r, s);
    return t;
}

} // namespace skyframe
