// The frame view: the snapshot of the settings window, the texts, the window and its settings,
// and the host that opens it beside the settings window.
#include "window/FrameView.h"

#include "calc/qnumtext.h"
#include "window/About.h"
#include "window/Optic.h"
#include "window/useractions.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace skyframe {

namespace {

using framing::AngleUnit;
using framing::Gap;

// Holds until restoreSettings finds a usable geometry.
constexpr QSize firstSize(480, 429);
// Clear pixels between the settings window and the view.
constexpr int besideGap = 8;

// A number the view can use: it parses, fits a double and is above zero.
std::optional<double> positive(const QString &text)
{
    Extended value = 0;
    // Text that fails here becomes a missing input, not a zero, so the report can name it as a
    // gap. Writing the last test as !(value > 0) also catches a NaN.
    if (!numtext::tryStrToFloat(utf16(text), value) || !fpu::fitsDouble(value) || !(value > 0))
        return std::nullopt;
    return double(value);
}

QString sizeText(framing::Size s, int precision, int digits)
{
    // Both sides get the same number of decimals: 22.1 x 14.7 with one digit.
    return fixed(s.width, precision, digits) + QStringLiteral(" x ")
        + fixed(s.height, precision, digits);
}

// "1.0 x 0.7 degrees", in the unit the width decides, as the settings window's field lines.
QString fieldText(framing::Size degrees)
{
    // Looked up by the unit's number, so the order must follow framing::AngleUnit.
    static const QString units[] = { QStringLiteral(" degrees"), QStringLiteral(" arc-minutes"),
                                     QStringLiteral(" arc-seconds") };
    const AngleUnit unit = framing::fieldUnit(degrees.width);
    return sizeText({ framing::inUnit(degrees.width, unit), framing::inUnit(degrees.height, unit) },
                    10, 1)
        + units[int(unit)];
}

// An angle in the unit that suits: 31.08 arc-minutes -> "31.1'".
QString objectAngleText(double degrees)
{
    // The unit is chosen by angleUnit here and by fieldUnit in fieldText, so the two texts may
    // switch units at different sizes.
    const AngleUnit unit = framing::angleUnit(degrees);
    return angleText(framing::inUnit(degrees, unit), unit);
}

QString gapText(Gap gap)
{
    // Aperture breaks out to the last return, which also gives the compiler a value on the path
    // past the switch.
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
    // Callers list the needs with the most basic first, as only the first one lacking is reported.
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
    QStringList parts;
    if (r.disc) {
        // Both texts come from t, so describe has to write the picture's object and the disc size
        // before it asks for the summary.
        QString disc = t.picture.object + QStringLiteral(": ") + t.discSize;
        if (r.discPixels)
            disc += QStringLiteral(" = ") + pixelsText(*r.discPixels);
        if (r.shortSideFill)
            disc += QStringLiteral(", fills ") + fixed(*r.shortSideFill * 100, 18, 0)
                + QStringLiteral("% of the sensor's short side");
        // A mosaic gives the count of panels, columns first. Without one, the single-frame phrase
        // still needs a known fill.
        if (r.mosaic)
            disc += QStringLiteral("; %1 x %2 panels").arg(r.mosaic->columns).arg(r.mosaic->rows);
        else if (r.shortSideFill)
            disc += QStringLiteral("; fits in one frame");
        parts << disc;
    }
    // What is missing is added after whatever could be worked out, so a partly filled settings
    // window still gets a useful line.
    for (Gap gap :
         { Gap::FocalLength, Gap::ObjectSize, Gap::ObjectTooLarge, Gap::PixelSize, Gap::Camera }) {
        if (r.lacks(gap))
            parts << gapText(gap);
    }
    return parts.join(QStringLiteral("; "));
}

QString verdictText(const framing::Sampling &s, double seeing)
{
    const QString range = QStringLiteral(" for ") + fixed(seeing, 3, 1)
        + QStringLiteral("\" seeing (") + fixed(s.lowest, 3, 2) + QLatin1Char('-')
        + fixed(s.highest, 3, 2) + QStringLiteral("\"/px)");
    switch (s.verdict) {
    case framing::Verdict::WellSampled:
        return QStringLiteral("Well sampled") + range;
    case framing::Verdict::OverSampled:
        // An over-sampled image gets advice: with a binning of 2 it reads "bin 2 x 2 for" and the
        // scale reached. The report has to set scaleToUse along with binningToUse.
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
    if (!r.planetary)
        return QStringLiteral("Planetary: ") + gapText(Gap::PixelSize).toLower();
    QString text
        = QStringLiteral("Planetary: Nyquist at f/") + fixed(r.planetary->nyquistRatio, 3, 1);
    if (!r.planetary->barlow)
        return text + QStringLiteral("; ") + gapText(Gap::FocalRatio);
    // The f-ratio box holds the system's f-ratio to one decimal.
    const double barlow = *r.planetary->barlow;
    // Nyquist ratio divided by the Barlow factor is the system's present ratio: 20 / 2 gives f/10.
    // A factor of 1 or less needs no Barlow, as with f/25 against f/20, which gives 0.80.
    text += QStringLiteral(", now f/") + fixed(r.planetary->nyquistRatio / barlow, 3, 1);
    if (barlow <= 1)
        return text + QStringLiteral(": already at or beyond it (x") + fixed(barlow, 3, 2)
            + QStringLiteral(")");
    return text + QStringLiteral(": x") + fixed(barlow, 3, 2) + QStringLiteral(" Barlow");
}

QString limitsText(const framing::Report &r)
{
    QString airy = r.airy
        ? QStringLiteral("Airy disc ") + fixed(*r.airy, 3, 1) + QStringLiteral(" \u00b5m")
        : QStringLiteral("Airy disc: ") + gapText(Gap::FocalRatio).toLower();
    // The pixel figure is a supplement: without it the size in micrometres still stands.
    if (r.airyPixels)
        airy += QStringLiteral(" = ") + fixed(*r.airyPixels, 3, 2) + QStringLiteral(" px");
    QString dawes = r.dawes
        ? QStringLiteral("Dawes limit ") + fixed(*r.dawes, 3, 2) + QStringLiteral("\"")
        : QStringLiteral("Dawes limit: ") + gapText(Gap::Aperture).toLower();
    if (r.dawesPixels)
        dawes += QStringLiteral(" = ") + fixed(*r.dawesPixels, 3, 2) + QStringLiteral(" px");
    return airy + QStringLiteral("; ") + dawes;
}

// A label of a fixed number of lines: a new text then never sets off a new layout of the window.
QLabel *textLines(QWidget *parent, const char *name, int lines)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Camera and object names are put in as they are; as plain text, a < in one is not read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(lines > 1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The width hint is ignored, so a long text cannot force the window wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Two lines at a spacing of 15 give 32 pixels, filled or not.
    label->setFixedHeight(lines * label->fontMetrics().lineSpacing() + 2);
    return label;
}

void setText(QLabel *label, const QString &text)
{
    // Labels whose text is the same are left alone, so a refresh touches only what differs.
    if (label->text() != text)
        label->setText(text);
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
        // Stored in degrees whatever the unit chosen: index 1 is minutes, 2 is seconds, so 90
        // minutes become 1.5.
        in.objectSize = unit == 1 ? *size / 60 : unit == 2 ? *size / 3600 : *size;
    }
    const int camera = w.ComboBox4->itemIndex();
    const qsizetype record = 4 * qsizetype(camera);
    in.pixelsAcross = positive(w.Memo2->line(record));
    in.pixelsDown = positive(w.Memo2->line(record + 1));
    in.pixelWidth = positive(w.Edit13->text());
    in.pixelHeight = positive(w.Edit14->text());
    s.camera = camera >= 0 ? w.ComboBox4->itemText(camera) : QString();

    // The size guide's object names the disc only while the box still holds its size and unit.
    s.object = QStringLiteral("Object");
    const int chosen = w.ComboBox3->itemIndex();
    const QString &line = w.Memo1->line(chosen);
    // Position in this string equals the index of RadioGroup2: d 0, m 1, s 2.
    static const QString letters = QStringLiteral("dms");
    // The size after the letter must equal the box's text character for character, so any edit,
    // even to "30.0" from "30", returns the name to "Object". The length test guards front() and
    // keeps a bare letter from matching an empty box.
    if (line.size() >= 2 && line.mid(1, 20) == w.Edit11->text()
        && letters.indexOf(line.front()) == w.RadioGroup2->itemIndex())
        s.object = w.ComboBox3->itemText(chosen);
    return s;
}

// Fields without data stay empty or name what is missing. Snapshot and report must belong
// together, as the report's parts decide which inputs are read.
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
        t.discSize = fixed(*r.disc, 5, 2) + QStringLiteral(" mm");
        // Reads objectSize unchecked: a report has a disc only if the inputs it was made from had
        // a size.
        t.picture.object = s.object + QLatin1Char(' ') + objectAngleText(*s.inputs.objectSize);
    }
    // Comes after the picture's texts and discSize, which it quotes.
    t.summary = summaryText(r, t);
    if (r.sampling) {
        t.scale = sizeText(r.sampling->scale, 3, 2);
        t.scaleLine = QStringLiteral("Image scale ") + t.scale + QStringLiteral("\"/px");
        t.verdict = verdictText(*r.sampling, s.inputs.seeing);
    } else {
        t.scaleLine = QStringLiteral("Image scale: ")
            + firstGap(r, { Gap::FocalLength, Gap::PixelSize }).toLower();
    }
    t.planetary = planetaryText(r);
    t.limits = limitsText(r);
    return t;
}

// Tries right, left and below, in that order, and takes the first place where the whole view fits.
QPoint besidePosition(const QRect &settings, const QSize &size, const QRect &available)
{
    // QRect::right() is the last pixel inside, hence the + 1: a window at 100 that is 400 wide
    // ends at 499, and the view starts at 508, 8 pixels clear. bottom() works the same way.
    const QPoint candidates[] = { { settings.right() + 1 + besideGap, settings.top() },
                                  { settings.left() - besideGap - size.width(), settings.top() },
                                  { settings.left(), settings.bottom() + 1 + besideGap } };
    for (const QPoint &place : candidates) {
        if (available.contains(QRect(place, size)))
            return place;
    }
    // No room anywhere: on the screen, over as little of the settings window as can be.
    const auto onScreen = [&](QPoint place) {
        // std::clamp needs its upper bound not below the lower one, which the inner max ensures
        // for a view larger than the screen; such a view starts at the top left. With 1920 pixels
        // and a width of 480 the last place is 1440.
        return QPoint(
            std::clamp(place.x(), available.left(),
                       std::max(available.left(), available.right() + 1 - size.width())),
            std::clamp(place.y(), available.top(),
                       std::max(available.top(), available.bottom() + 1 - size.height())));
    };
    // Pixels of the settings window hidden; rectangles that do not meet give 0. The product is
    // formed in 64 bits.
    const auto covered = [&](QPoint place) {
        const QRect overlap = settings.intersected(QRect(place, size));
        return qint64(overlap.width()) * overlap.height();
    };
    QPoint best = onScreen(candidates[0]);
    for (const QPoint &place : candidates) {
        // Strictly less, so on a tie the earlier candidate stays.
        if (covered(onScreen(place)) < covered(best))
            best = onScreen(place);
    }
    return best;
}

// Only a reference to the settings window is kept, and refresh reads its boxes each time, so that
// window has to outlive the view's refreshes.
FrameView::FrameView(const TConfigform &settings) : m_settings(settings)
{
    setObjectName(QStringLiteral("FrameWindow"));
    setWindowTitle(QStringLiteral("Skyframe Frame"));
    setWindowIcon(programIcon());
    // Opening beside the settings window leaves the focus where the user has it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    build();
    resize(firstSize);
}

void FrameView::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    m_picture = new FramePicture(this);
    // The stretch of 1 gives the picture the extra height; the lines of text below have fixed
    // heights.
    layout->addWidget(m_picture, 1);
    m_summary = textLines(this, "frameSummary", 2);
    layout->addWidget(m_summary);

    auto *rule = new QFrame(this);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    layout->addWidget(rule);
    auto *sampling = new QWidget(this);
    sampling->setObjectName(QStringLiteral("sampling"));
    auto *grid = new QVBoxLayout(sampling);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    auto *boxes = new QHBoxLayout;
    const auto addBox = [&](const QString &caption, QAbstractSpinBox *box) {
        auto *label = new QLabel(caption, sampling);
        // With a buddy, the letter after & in the caption moves the focus to the box.
        label->setBuddy(box);
        boxes->addWidget(label);
        boxes->addWidget(box);
        boxes->addSpacing(10);
    };
    m_seeing = new QDoubleSpinBox(sampling);
    m_seeing->setObjectName(QStringLiteral("seeingBox"));
    // The lower end keeps the seeing above zero, as no check follows in refresh.
    m_seeing->setRange(0.5, 10);
    m_seeing->setSingleStep(0.1);
    m_seeing->setDecimals(1);
    m_seeing->setValue(2.0);
    m_seeing->setSuffix(QStringLiteral("\""));
    m_seeing->setAccessibleName(QStringLiteral("Seeing, arc-seconds FWHM"));
    addBox(QStringLiteral("&Seeing"), m_seeing);
    m_binning = new QSpinBox(sampling);
    m_binning->setObjectName(QStringLiteral("binningBox"));
    // The same limit that verdictText quotes when no binning helps.
    m_binning->setRange(1, framing::maxBinning);
    m_binning->setAccessibleName(QStringLiteral("Binning"));
    addBox(QStringLiteral("&Binning"), m_binning);
    m_overlap = new QSpinBox(sampling);
    m_overlap->setObjectName(QStringLiteral("overlapBox"));
    // Whole percent here; refresh divides by 100 before it goes into the inputs.
    m_overlap->setRange(0, 50);
    m_overlap->setValue(15);
    m_overlap->setSuffix(QStringLiteral(" %"));
    m_overlap->setAccessibleName(QStringLiteral("Mosaic overlap, percent"));
    addBox(QStringLiteral("Mosaic &overlap"), m_overlap);
    boxes->addStretch(1);
    grid->addLayout(boxes);

    const auto addLines = [&](const char *name, int lines) {
        QLabel *label = textLines(sampling, name, lines);
        grid->addWidget(label);
        return label;
    };
    m_scale = addLines("imageScale", 1);
    m_bar = new SamplingBar(sampling);
    grid->addWidget(m_bar);
    m_verdict = addLines("samplingVerdict", 2);
    m_planetary = addLines("planetaryAdvice", 1);
    m_limits = addLines("diffractionLimits", 1);
    layout->addWidget(sampling);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = new QPushButton(QStringLiteral("&Save picture..."), this);
    m_save->setObjectName(QStringLiteral("savePictureButton"));
    m_copy = new QPushButton(QStringLiteral("&Copy"), this);
    m_copy->setObjectName(QStringLiteral("copyPictureButton"));
    buttons->addWidget(m_save);
    buttons->addWidget(m_copy);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, [this] { choosePictureFile(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { copyPicture(); });
    // Kept in frame.conf when the view or the program closes, not at each step of a box.
    for (QSpinBox *box : { m_binning, m_overlap })
        connect(box, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(m_seeing, &QDoubleSpinBox::valueChanged, this, [this] { refresh(); });
    // The settings window's boxes are not watched one by one: the end of a user action leads to
    // one fresh reading of all of them. The view's own boxes refresh at once instead.
    connect(&UserActions::instance(), &UserActions::ended, this, [this] { scheduleRefresh(); });
}

void FrameView::scheduleRefresh()
{
    // Once the event loop has the control back: the settings window's action is over and its
    // own repaint not held up, and actions that come in one batch are shown together.
    if (m_refreshPending || !isVisible())
        return;
    m_refreshPending = true;
    // With this as the context object, a call still waiting is dropped if the view is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the work, so an action that ends during the refresh can queue
            // another.
            m_refreshPending = false;
            refresh();
        },
        Qt::QueuedConnection);
}

void FrameView::refresh()
{
    // A hidden view costs the settings window nothing; it catches up when shown.
    if (!isVisible())
        return;
    // The way of the data: settings window to snapshot, the view's own three values added, then
    // report, texts and widgets.
    FrameSnapshot snapshot = readSnapshot(m_settings);
    snapshot.inputs.seeing = m_seeing->value();
    snapshot.inputs.binning = m_binning->value();
    snapshot.inputs.overlap = m_overlap->value() / 100.0;
    // m_last is empty before the first refresh, so that one goes through; later an equal snapshot
    // ends it before any calculation or repaint.
    if (m_last == snapshot)
        return;
    // Snapshot, report and texts are replaced together, because pictureImage reads all three
    // later.
    m_last = snapshot;
    m_report = framing::frame(snapshot.inputs);
    m_texts = describe(snapshot, m_report);
    m_picture->setContent(m_report, snapshot.inputs.focalLength, m_texts.picture);
    setText(m_summary, m_texts.summary);
    setText(m_scale, m_texts.scaleLine);
    m_bar->setSampling(m_report.sampling);
    setText(m_verdict, m_texts.verdict);
    setText(m_planetary, m_texts.planetary);
    setText(m_limits, m_texts.limits);
}

// Paints the picture anew at the widget's present size and puts the summary beneath it, so the
// image has the text that the widget alone lacks.
QImage FrameView::pictureImage() const
{
    const QSize size = m_picture->size();
    const QFontMetrics metrics(m_summary->font());
    const int textWidth = size.width() - 16;
    // Measures the wrapped text; 10000 is merely ample height. The drawing below uses the same
    // font, width and flag, so that it breaks into the same lines.
    const QRect summary
        = metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, m_texts.summary);
    // 8 pixels above and below the text: a picture 270 high with a summary of 32 gives 318.
    const int height = size.height() + summary.height() + 16;
    const qreal ratio = devicePixelRatioF();
    // Allocated in device pixels while the drawing stays in logical ones: 464 x 318 at a ratio of
    // 2 is 928 x 636. The ratio must be set before the painter is opened.
    QImage image(QSize(size.width(), height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels; this also colours the strip behind the summary.
    image.fill(pictureColour::sky());
    QPainter painter(&image);
    // Before the first refresh there is no snapshot, hence no focal length and no scale bar.
    paintPicture(painter, QRectF(QPointF(0, 0), size), m_report,
                 m_last ? m_last->inputs.focalLength : std::nullopt, m_texts.picture);
    painter.setPen(Qt::white);
    painter.setFont(m_summary->font());
    painter.drawText(QRect(8, size.height() + 8, textWidth, summary.height()), Qt::TextWordWrap,
                     m_texts.summary);
    return image;
}

bool FrameView::savePicture(const QString &path) const
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure on the way
    // leaves an existing picture as it was.
    QSaveFile file(path);
    // The flush brings out write errors, such as a full disk, while the file can still be given
    // up.
    if (!file.open(QIODevice::WriteOnly) || !pictureImage().save(&file, "PNG") || !file.flush()
        || file.error() != QFileDevice::NoError)
        return false;
    return file.commit();
}

void FrameView::copyPicture() const
{
    QApplication::clipboard()->setImage(pictureImage());
}

void FrameView::choosePictureFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path
        = QFileDialog::getSaveFileName(this, QStringLiteral("Save picture"),
                                       QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                           .filePath(QStringLiteral("skyframe-frame.png")),
                                       QStringLiteral("PNG images (*.png)"));
    // An empty path means that the user cancelled, which is no error.
    if (path.isEmpty())
        return;
    if (!savePicture(path))
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The picture could not be saved as %1.")
                                 .arg(QDir::toNativeSeparators(path)));
}

QString FrameView::settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/skyframe/frame.conf");
}

bool FrameView::restoreSettings()
{
    const QSettings conf(settingsPath(), QSettings::IniFormat);
    {
        // Restoring is no change of the user's: nothing is written back meanwhile.
        const QSignalBlocker seeing(m_seeing), binning(m_binning), overlap(m_overlap);
        // The boxes hold a stored value to their ranges, so a binning of 0 in the file becomes 1.
        m_seeing->setValue(conf.value(QStringLiteral("seeing"), 2.0).toDouble());
        m_binning->setValue(conf.value(QStringLiteral("binning"), 1).toInt());
        m_overlap->setValue(conf.value(QStringLiteral("overlap"), 15).toInt());
    }
    // The return value says whether a state was ever kept, not whether the view was open; on
    // false, build places the view itself.
    if (!conf.contains(QStringLiteral("open")))
        return false;
    m_open = conf.value(QStringLiteral("open")).toBool();
    const QRect geometry = conf.value(QStringLiteral("geometry")).toRect();
    // Null when the stored centre lies on no screen, for instance after a monitor was removed; the
    // view then keeps its first size rather than opening out of sight.
    const QScreen *screen = QGuiApplication::screenAt(geometry.center());
    if (geometry.isValid() && screen) {
        move(geometry.topLeft());
        resize(geometry.size());
    }
    return true;
}

FrameView::Kept FrameView::kept() const
{
    // pos() includes the window frame and size() does not, matching the move() and resize() that
    // restore them.
    return { m_open, QRect(pos(), size()), m_seeing->value(), m_binning->value(),
             m_overlap->value() };
}

// Makes the present state the baseline, so that saveSettings writes only what changes from here
// on.
void FrameView::takeAsSaved()
{
    m_saved = kept();
}

void FrameView::saveSettings()
{
    // Each write of the file costs a flush to disk: only a change is written.
    const Kept now = kept();
    if (m_saved == now)
        return;
    QDir().mkpath(QFileInfo(settingsPath()).path());
    // The values reach the file at the latest when conf goes out of scope.
    QSettings conf(settingsPath(), QSettings::IniFormat);
    conf.setValue(QStringLiteral("open"), now.open);
    conf.setValue(QStringLiteral("geometry"), now.geometry);
    conf.setValue(QStringLiteral("seeing"), now.seeing);
    conf.setValue(QStringLiteral("binning"), now.binning);
    conf.setValue(QStringLiteral("overlap"), now.overlap);
    m_saved = now;
}

void FrameView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window returns, and is
    // no new opening. On a real one the refresh catches up with changes made while hidden.
    if (!event->spontaneous()) {
        m_open = true;
        refresh();
    }
}

void FrameView::closeEvent(QCloseEvent *event)
{
    // Closing only hides the view; the settings window goes on.
    m_open = false;
    // m_open is already false here, so the next start leaves the view hidden; the geometry is
    // still that of the window on screen.
    saveSettings();
    event->accept();
}

FrameViewHost::FrameViewHost(TConfigform &settings, std::chrono::milliseconds delay)
    : QObject(&settings), m_settings(settings), m_delay(delay)
{
    // Lets eventFilter see the settings window being activated and hidden without a change to its
    // class.
    settings.installEventFilter(this);
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F3), &settings);
    connect(shortcut, &QShortcut::activated, this, [this] { toggle(); });
}

FrameViewHost::~FrameViewHost()
{
    // The view may never have been built. saveSettings reads the view's own state alone, which
    // matters because the host is a child of the settings window and can be destroyed along with
    // it.
    if (m_view)
        m_view->saveSettings();
}

void FrameViewHost::toggle()
{
    if (!m_view)
        build();
    if (m_view->isVisible()) {
        // Asked before closing, since a closed window is no longer the active one.
        const bool active = m_view->isActiveWindow();
        // Goes through closeEvent, which records the view as closed and saves.
        m_view->close();
        // F3 in the view hands the keyboard back to the settings window.
        if (active)
            m_settings.activateWindow();
    } else {
        m_view->show();
    }
}

bool FrameViewHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_settings) {
        // The first activation starts the build after the delay; the flag stays set, so later
        // activations start no second timer.
        if (event->type() == QEvent::WindowActivate && !m_buildQueued) {
            m_buildQueued = true;
            QTimer::singleShot(m_delay, this, [this] { build(); });
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && m_view) {
            // The settings window closed: the program ends with the view left as it was.
            m_view->saveSettings();
            // hide() sends no close event, so m_open stays true and the next start shows the view
            // again. Calling close() here would store it as closed.
            m_view->hide();
        }
    }
    // Events are only watched and go on to their receiver.
    return QObject::eventFilter(watched, event);
}

void FrameViewHost::build()
{
    // Reached from the timer and from F3, whichever comes first; the later call finds the view
    // there.
    if (m_view)
        return;
    m_view = std::make_unique<FrameView>(m_settings);
    // A QShortcut answers only within its own window by default, so the view needs one besides
    // that of the settings window.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F3), m_view.get());
    connect(shortcut, &QShortcut::activated, this, [this] { toggle(); });
    // Three cases: nothing stored opens the view beside the settings window, stored as open shows
    // it where it was, stored as closed keeps it hidden until F3.
    if (!m_view->restoreSettings())
        openBeside();
    else if (m_view->wasOpen())
        m_view->show();
    // Without a file the next start opens it beside again: nothing to write unless it changes.
    m_view->takeAsSaved();
}

void FrameViewHost::openBeside()
{
    const QScreen *screen = m_settings.screen();
    // The settings window counts with its title bar and borders, and availableGeometry leaves out
    // the room of task bars. Moving comes before showing, so the view does not appear elsewhere
    // first.
    m_view->move(besidePosition(m_settings.frameGeometry(), m_view->frameGeometry().size(),
                                screen->availableGeometry()));
    m_view->show();
}

} // namespace skyframe
