// The frame view: the window and its settings, and the host that opens it beside the settings
// window.
#include "frameview/FrameView.h"

#include "calc/errors.h"
#include "data/savefile.h"
#include "desktop/qnumtext.h"
#include "desktop/screenplace.h"
#include "desktop/useractions.h"
#include "desktop/windowrole.h"
#include "settingswindow/About.h"
#include "settingswindow/Optic.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <numbers>

namespace skyframe {

namespace {

constexpr QSize firstSize(480, 560);
constexpr int besideGap = 8;
// How long "Copied" stays after a copy.
constexpr std::chrono::milliseconds copiedShown(2000);
// The seeing, binning and overlap the view starts with, and falls back to.
const framing::Inputs defaults;
// Of a saved place's title bar, at least this much must lie on a screen to take hold of it; its
// height where the window system draws a lower one or none.
constexpr QSize titleBarHold(100, 24);

// The Catalogue box's texts, the latest first, in one key as "object=catalogue" pairs (both
// percent-encoded) joined by "&", as many as the settings file's value holds.
constexpr qsizetype maxCatalogueText = 2000;

QString catalogueText(const QList<std::pair<QString, QString>> &choices)
{
    QByteArray text;
    for (const auto &[object, choice] : choices) {
        const QByteArray pair
            = QUrl::toPercentEncoding(object) + '=' + QUrl::toPercentEncoding(choice);
        if (text.size() + 1 + pair.size() > maxCatalogueText)
            break;
        text += (text.isEmpty() ? QByteArray() : QByteArray("&")) + pair;
    }
    return QString::fromLatin1(text);
}

QList<std::pair<QString, QString>> cataloguePairs(const QString &text)
{
    QList<std::pair<QString, QString>> choices;
    for (const QString &pair : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        const QString choice
            = parts.size() == 2 ? QUrl::fromPercentEncoding(parts[1].toLatin1()) : QString();
        if (!choice.trimmed().isEmpty())
            choices.append({ QUrl::fromPercentEncoding(parts[0].toLatin1()), choice });
    }
    return choices;
}

// frame.conf's keys and their defaults, by the names QSettings gave them in earlier versions. A
// new setting of the view is a new row here, read and written by its name. At the first start
// the view opens.
std::vector<KeyedSettings::Key> frameKeys()
{
    return { { "open", QStringLiteral("true") },
             { "geometry", QString() },
             { "seeing", QStringLiteral("2") },
             { "binning", QStringLiteral("1") },
             { "overlap", QStringLiteral("15") },
             { "place", QString() },
             { "cameraAngle", QStringLiteral("90") },
             { "photo", QStringLiteral("true") },
             { "catalogue", QString() } };
}

// The file is the view's own and small: a longer one is read no further.
constexpr std::size_t frameConfLimit = 1 << 20;

// A geometry in QSettings' form of a rectangle, "@Rect(x y width height)".
QString rectText(const QRect &rect)
{
    return QStringLiteral("@Rect(%1 %2 %3 %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// An invalid rectangle for any other text.
QRect rectFromText(const QString &text)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("@Rect\\((-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)\\)")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    return { match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
             match.captured(4).toInt() };
}

// The seeing box reads a typed number as the settings window's boxes do: with "." or the
// program's decimal separator, whichever the user types, and writes the program's separator.
class SeeingBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QValidator::State validate(QString &text, int &) const override
    {
        const QString number = withoutSuffix(text);
        Extended value = 0;
        if (numtext::tryStrToFloat(utf16(number), value))
            return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                            : QValidator::Intermediate;
        // A number on its way ("", "-", "2e") may still become one; a letter never does.
        static const QString numberCharacters = QStringLiteral("0123456789+-eE .");
        const QChar separator(numtext::decimalSeparator());
        for (QChar c : number) {
            if (c != separator && !numberCharacters.contains(c))
                return QValidator::Invalid;
        }
        return QValidator::Intermediate;
    }
    double valueFromText(const QString &text) const override
    {
        Extended value = 0;
        numtext::tryStrToFloat(utf16(withoutSuffix(text)), value);
        return double(value);
    }
    QString textFromValue(double value) const override { return fixed(value, 18, decimals()); }

private:
    QString withoutSuffix(const QString &text) const
    {
        return text.endsWith(suffix()) ? text.chopped(suffix().size()) : text;
    }
};

// A kept value that the box can take: a number within its range, whole for a whole-number box.
// Anything else (a file edited by hand: "abc", "nan", "-1") gives the view's default, not one
// of the box's limits.
template<typename Box> void restoreBox(Box *box, const QString &kept, double fallback)
{
    Extended value = 0;
    const bool usable = numtext::tryStrToFloat(utf16(kept), value) && value >= box->minimum()
        && value <= box->maximum()
        && (std::is_same_v<Box, QDoubleSpinBox> || value == extended::trunc(value));
    box->setValue(decltype(box->value())(usable ? double(value) : fallback));
}

// A text of the view: wrapped to as many lines as it needs at the view's width.
QLabel *wrappedText(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The frame the window system draws around a window (none before the window is first shown, or
// under no window manager); the view's is taken to be the settings window's.
QMargins decoration(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return { inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
             frame.bottom() - inner.bottom() };
}

// The settings window's results in its right column, on the screen: the fields of view, the chip
// and image sizes, and Close.
QRect resultsArea(const TConfigform &w)
{
    QRect area;
    for (const QWidget *control : std::initializer_list<const QWidget *> {
             w.BitBtn1, w.Label4, w.Label24, w.Label9, w.Label25, w.Label43, w.Label21, w.Label22,
             w.Label23, w.Label29, w.Label30, w.Label47 })
        area |= control->geometry();
    return area.translated(w.mapToGlobal(QPoint(0, 0)));
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// Shown, no longer minimised, and in front of the other windows.
void bringUp(QWidget &window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
}

// A key of the window's own, wherever its focus is inside it.
void onKey(QWidget &window, Qt::Key key, const QObject *context, std::function<void()> action)
{
    auto *shortcut = new QShortcut(QKeySequence(key), &window);
    QObject::connect(shortcut, &QShortcut::activated, context, std::move(action));
}

} // namespace

QRect besidePlace(const QRect &settings, const QRect &results, const QSize &size, int minimumWidth,
                  const QRect &available)
{
    const QSize narrow(std::min(size.width(), minimumWidth), size.height());
    const auto right = [&](QSize s) {
        return QRect(QPoint(settings.right() + 1 + besideGap, settings.top()), s);
    };
    const auto left = [&](QSize s) {
        return QRect(QPoint(settings.left() - besideGap - s.width(), settings.top()), s);
    };
    const QRect candidates[]
        = { right(size),
            left(size),
            right(narrow),
            left(narrow),
            { QPoint(settings.left(), settings.bottom() + 1 + besideGap), size } };
    for (const QRect &place : candidates) {
        if (available.contains(place))
            return place;
    }
    // No room: where the least of the results is covered, then of the rest of the settings
    // window. Across and down, the length covered is least at one end of the screen, so one of
    // its four corners covers least. The view keeps its width unless the narrower covers less.
    const auto covered = [](const QRect &area, const QRect &place) {
        const QRect overlap = area.intersected(place);
        return qint64(overlap.width()) * overlap.height();
    };
    QRect best;
    std::pair<qint64, qint64> least;
    for (const QSize &wanted : { size, narrow }) {
        const QSize fitted = wanted.boundedTo(available.size());
        for (int x : { available.left(), available.right() + 1 - fitted.width() }) {
            for (int y : { available.top(), available.bottom() + 1 - fitted.height() }) {
                const QRect place(QPoint(x, y), fitted);
                const std::pair cover(covered(results, place), covered(settings, place));
                if (best.isNull() || cover < least) {
                    best = place;
                    least = cover;
                }
            }
        }
    }
    return best;
}

QString geometryToKeep(const QString &stored, const QPoint &place, const QSize &size,
                       bool placesKnown)
{
    if (placesKnown)
        return rectText(QRect(place, size));
    const QRect kept = rectFromText(stored);
    return kept.isValid() ? rectText(QRect(kept.topLeft(), size)) : QString();
}

bool placeToRestore(const QRect &frame, int titleBar, const QList<QRect> &available)
{
    const QRect bar(frame.topLeft(),
                    QSize(frame.width(), std::max(titleBar, titleBarHold.height())));
    const int hold = std::min(frame.width(), titleBarHold.width());
    return std::any_of(available.begin(), available.end(), [&](const QRect &area) {
        const QRect held = bar.intersected(area);
        return held.height() == bar.height() && held.width() >= hold
            && frame.width() <= area.width() && frame.height() <= area.height();
    });
}

// The view's texts under the picture: as tall as they are at the view's width, so that the
// picture takes the rest; when even the picture at its smallest leaves too little, they scroll
// (by the wheel, or as the focus moves). No scroll bars: Qt paints one with the help of its
// thread pool, which a process short of address space never gets going.
class FrameTextArea : public QScrollArea {
public:
    explicit FrameTextArea(QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("frameTexts"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QSize sizeHint() const override
    {
        // Labels without a text yet have no height for a width.
        const int forWidth = widget()->heightForWidth(textWidth());
        m_hinted = forWidth >= 0 ? forWidth : widget()->sizeHint().height();
        return { minimumSizeHint().width(), m_hinted };
    }
    // As wide as the texts' widest line.
    QSize minimumSizeHint() const override
    {
        return { widget()->minimumSizeHint().width(), 3 * fontMetrics().lineSpacing() };
    }

    // After new texts: the view is laid out again only when they need another height.
    void textsChanged()
    {
        if (widget()->heightForWidth(textWidth()) != m_hinted)
            updateGeometry();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry();
    }

private:
    // The view's width within its margins: the area's own, also before the view's first layout
    // has given it one.
    int textWidth() const
    {
        const QMargins margins = parentWidget()->layout()->contentsMargins();
        return parentWidget()->width() - margins.left() - margins.right();
    }

    mutable int m_hinted = -1;
};

FrameView::FrameView(const TConfigform &settings)
    : m_settings(settings), m_conf(SettingsFile("frame.conf", frameConfLimit), frameKeys())
{
    setObjectName(QStringLiteral("FrameWindow"));
    setWindowTitle(QStringLiteral("Skyframe Frame"));
    setWindowIcon(programIcon());
    reportAsWindow<FrameView>();
    // Opening beside the settings window leaves the focus where the user has it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    build();
    m_sky->takeNow();
    resize(firstSize);
}

void FrameView::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    m_picture = new FramePicture(this);
    layout->addWidget(m_picture, 1);
    // The texts under the picture, tonight's sky and the deep sky's lines among them, scroll
    // together on a small screen.
    auto *panel = new QWidget;
    auto *texts = new QVBoxLayout(panel);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(6);
    m_credit = wrappedText(panel, "photoCredit");
    texts->addWidget(m_credit);
    m_summary = wrappedText(panel, "frameSummary");
    texts->addWidget(m_summary);
    m_sky = new FrameSky(panel, [this] { refresh(); });
    texts->addWidget(m_sky);
    texts->addWidget(buildSky());

    auto *rule = new QFrame(panel);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    texts->addWidget(rule);
    auto *sampling = new QWidget(panel);
    sampling->setObjectName(QStringLiteral("sampling"));
    auto *grid = new QVBoxLayout(sampling);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    auto *boxes = new QHBoxLayout;
    const auto addBox = [&](const QString &caption, QAbstractSpinBox *box) {
        auto *label = new QLabel(caption, sampling);
        label->setBuddy(box);
        boxes->addWidget(label);
        boxes->addWidget(box);
        boxes->addSpacing(10);
    };
    m_seeing = new SeeingBox(sampling);
    m_seeing->setObjectName(QStringLiteral("seeingBox"));
    m_seeing->setRange(0.5, 10);
    m_seeing->setSingleStep(0.1);
    m_seeing->setDecimals(1);
    m_seeing->setValue(defaults.seeing);
    m_seeing->setSuffix(QStringLiteral("\""));
    m_seeing->setAccessibleName(QStringLiteral("Seeing, arc-seconds FWHM"));
    addBox(QStringLiteral("S&eeing"), m_seeing);
    m_binning = new QSpinBox(sampling);
    m_binning->setObjectName(QStringLiteral("binningBox"));
    m_binning->setRange(1, framing::maxBinning);
    m_binning->setAccessibleName(QStringLiteral("Binning"));
    addBox(QStringLiteral("&Binning"), m_binning);
    m_overlap = new QSpinBox(sampling);
    m_overlap->setObjectName(QStringLiteral("overlapBox"));
    m_overlap->setRange(0, 50);
    m_overlap->setValue(int(defaults.overlap * 100));
    m_overlap->setSuffix(QStringLiteral(" %"));
    m_overlap->setAccessibleName(QStringLiteral("Mosaic overlap, percent"));
    addBox(QStringLiteral("Mosaic &overlap"), m_overlap);
    boxes->addStretch(1);
    grid->addLayout(boxes);

    const auto addText = [&](const char *name) {
        QLabel *label = wrappedText(sampling, name);
        grid->addWidget(label);
        return label;
    };
    m_scale = addText("imageScale");
    m_bar = new SamplingBar(sampling);
    grid->addWidget(m_bar);
    m_verdict = addText("samplingVerdict");
    m_planetary = addText("planetaryAdvice");
    m_limits = addText("diffractionLimits");
    texts->addWidget(sampling);
    // Room the texts do not need stays under them.
    texts->addStretch(1);
    m_textArea = new FrameTextArea(this);
    m_textArea->setWidget(panel);
    layout->addWidget(m_textArea);
    fitPictureToTexts();

    auto *buttons = new QHBoxLayout;
    m_copied = new QLabel(this);
    m_copied->setObjectName(QStringLiteral("copiedNote"));
    buttons->addWidget(m_copied);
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
    m_copiedShown = new QTimer(this);
    m_copiedShown->setSingleShot(true);
    m_copiedShown->setInterval(copiedShown);
    connect(m_copiedShown, &QTimer::timeout, m_copied, &QLabel::clear);
    // Kept in frame.conf when the view or the program closes, not at each step of a box.
    for (QSpinBox *box : { m_binning, m_overlap })
        connect(box, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(m_seeing, &QDoubleSpinBox::valueChanged, this, [this] { refresh(); });
    connect(&UserActions::instance(), &UserActions::ended, this, [this] { scheduleRefresh(); });
}

QWidget *FrameView::buildSky()
{
    auto *sky = new QWidget;
    sky->setObjectName(QStringLiteral("deepSky"));
    auto *lines = new QVBoxLayout(sky);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    auto *boxes = new QHBoxLayout;
    m_catalogue = new QLineEdit(sky);
    m_catalogue->setObjectName(QStringLiteral("catalogueBox"));
    m_catalogue->setPlaceholderText(QStringLiteral("as the list names it"));
    m_catalogue->setMaxLength(int(sky::maxNameBytes));
    m_catalogue->setAccessibleName(QStringLiteral("Catalogue object for the chosen object"));
    auto *catalogueLabel = new QLabel(QStringLiteral("Ca&talogue"), sky);
    catalogueLabel->setBuddy(m_catalogue);
    boxes->addWidget(catalogueLabel);
    boxes->addWidget(m_catalogue, 1);
    boxes->addSpacing(10);
    m_cameraAngle = new QSpinBox(sky);
    m_cameraAngle->setObjectName(QStringLiteral("cameraAngleBox"));
    m_cameraAngle->setRange(0, 359);
    m_cameraAngle->setWrapping(true);
    m_cameraAngle->setValue(90);
    m_cameraAngle->setSuffix(QStringLiteral("\u00b0"));
    m_cameraAngle->setAccessibleName(
        QStringLiteral("Camera angle, the sensor's long side from north through east"));
    auto *angleLabel = new QLabel(QStringLiteral("Camera &angle"), sky);
    angleLabel->setBuddy(m_cameraAngle);
    boxes->addWidget(angleLabel);
    boxes->addWidget(m_cameraAngle);
    boxes->addSpacing(10);
    m_photo = new QCheckBox(QStringLiteral("P&hoto"), sky);
    m_photo->setObjectName(QStringLiteral("photoCheck"));
    m_photo->setChecked(true);
    boxes->addWidget(m_photo);
    lines->addLayout(boxes);
    m_matchLine = wrappedText(sky, "catalogueMatch");
    lines->addWidget(m_matchLine);
    m_bestAngle = wrappedText(sky, "bestAngle");
    lines->addWidget(m_bestAngle);
    m_panelCentres = wrappedText(sky, "panelCentres");
    lines->addWidget(m_panelCentres);
    m_panelCoordinates = wrappedText(sky, "panelCoordinates");
    lines->addWidget(m_panelCoordinates);
    m_night = wrappedText(sky, "deepSkyNight");
    lines->addWidget(m_night);

    connect(m_catalogue, &QLineEdit::textEdited, this, [this] {
        keepCatalogueChoice();
        refresh();
    });
    connect(m_cameraAngle, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(m_photo, &QCheckBox::toggled, this, [this] { refresh(); });
    return sky;
}

void FrameView::showCatalogueChoice(const QString &listName)
{
    if (m_shownChoiceFor == listName)
        return;
    m_shownChoiceFor = listName;
    const auto kept = std::find_if(m_catalogueChoices.begin(), m_catalogueChoices.end(),
                                   [&](const auto &choice) { return choice.first == listName; });
    m_catalogue->setText(kept == m_catalogueChoices.end() ? QString() : kept->second);
}

void FrameView::keepCatalogueChoice()
{
    m_catalogueChoices.removeIf(
        [this](const auto &choice) { return choice.first == m_shownChoiceFor; });
    if (!m_catalogue->text().trimmed().isEmpty())
        m_catalogueChoices.prepend({ m_shownChoiceFor, m_catalogue->text() });
}

void FrameView::scheduleRefresh()
{
    // Once the event loop has the control back: the settings window's action is over and its
    // own repaint not held up, and actions that come in one batch are shown together.
    if (m_refreshPending || !isVisible())
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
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
    FrameSnapshot snapshot = readSnapshot(m_settings);
    snapshot.inputs.seeing = m_seeing->value();
    snapshot.inputs.binning = m_binning->value();
    snapshot.inputs.overlap = m_overlap->value() / 100.0;
    // The Sun, the Moon and the planets are framed at tonight's size.
    const auto body = sky::bodyNamed(snapshot.object.toStdString());
    m_sky->follow(body, snapshot.exposureEntry);
    const auto &tonight = m_sky->figures();
    const bool ringsFramed = snapshot.object.contains(QStringLiteral("ring"), Qt::CaseInsensitive);
    if (tonight && snapshot.inputs.objectSize) {
        snapshot.listSize = snapshot.inputs.objectSize;
        double across = tonight->equatorialDiameter;
        double down = tonight->polarDiameter;
        if (ringsFramed && tonight->ringTilt) {
            // The rings' ellipse, and the globe where they open less than it.
            across *= sky::ringsAcross;
            down = std::max(
                down, across * std::abs(std::sin(*tonight->ringTilt * std::numbers::pi / 180)));
        }
        snapshot.inputs.objectSize = across / 3600;
        snapshot.polarSize = down / 3600;
    }
    m_picture->setDiscLook(tonight && snapshot.listSize
                               ? std::optional<DiscLook>(discLook(*tonight, ringsFramed))
                               : std::nullopt);
    snapshot.inputs.cameraAngle = m_cameraAngle->value();
    showCatalogueChoice(snapshot.listName);
    snapshot.catalogue = m_catalogue->text();
    snapshot.photo = m_photo->isChecked();
    snapshot.when = m_sky->when();
    snapshot.where = m_sky->where();
    if (m_last == snapshot)
        return;
    m_last = snapshot;
    // The catalogue is read when a name first needs it, and each name matched once. The Sun, the
    // Moon and the planets are tonight's, not the catalogue's.
    const QString catalogued
        = sky::bodyNamed(snapshot.listName.toStdString()) ? QString() : snapshot.listName;
    const std::pair<QString, QString> wanted { catalogued, snapshot.catalogue };
    if (m_matchedFor != wanted) {
        if (!m_listNames)
            m_listNames = objectListNames(m_settings);
        m_match = matchObject(catalogued, snapshot.catalogue, *m_listNames);
        m_matchedFor = wanted;
    }
    takeChosenObject(m_match, snapshot);
    takeShape(m_match, snapshot.inputs);
    m_report = framing::frame(snapshot.inputs);
    m_texts = describe(snapshot, m_report);
    m_deepSky = describeSky(catalogued, m_match, snapshot.inputs, m_report, snapshot.photo,
                            snapshot.when, snapshot.where, m_objectNight);
    m_picture->setContent(m_report, snapshot.inputs.focalLength, m_texts.picture,
                          m_deepSky.picture);
    m_credit->setText(m_deepSky.credit);
    m_matchLine->setText(m_deepSky.sizeNote.isEmpty()
                             ? m_deepSky.match
                             : m_deepSky.match + QLatin1Char('\n') + m_deepSky.sizeNote);
    m_bestAngle->setText(m_deepSky.bestAngle);
    m_panelCentres->setText(m_deepSky.panelCentres);
    m_panelCoordinates->setText(m_deepSky.panelCoordinates);
    m_night->setText(m_deepSky.night);
    m_summary->setText(m_texts.summary);
    m_scale->setText(m_texts.scaleLine);
    m_bar->setSampling(m_report.sampling);
    m_verdict->setText(m_texts.verdict);
    m_planetary->setText(m_texts.planetary);
    m_planetary->setVisible(!m_texts.planetary.isEmpty());
    m_limits->setText(m_texts.limits);
    m_textArea->textsChanged();
    // A screen reader hears what the two drawings show.
    m_picture->setAccessibleDescription(m_texts.summary);
    m_bar->setAccessibleDescription(m_texts.verdict.isEmpty() ? m_texts.scaleLine
                                                              : m_texts.verdict);
}

QImage FrameView::pictureImage() const
{
    const QSize size = m_picture->size();
    const QString text = m_texts.lines().join(QLatin1Char('\n'));
    const QFontMetrics metrics(m_summary->font());
    const int textWidth = size.width() - 16;
    const QRect textArea
        = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, text);
    const int height = size.height() + textArea.height() + 16;
    const qreal ratio = devicePixelRatioF();
    QImage image(QSize(size.width(), height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(pictureColour::sky());
    image.setText(QStringLiteral("Title"), windowTitle());
    image.setText(QStringLiteral("Description"), text);
    image.setText(QStringLiteral("Software"), QStringLiteral("Skyframe"));
    QPainter painter(&image);
    m_picture->paintInto(painter, QRectF(QPointF(0, 0), size));
    painter.setPen(Qt::white);
    painter.setFont(m_summary->font());
    painter.drawText(QRect(8, size.height() + 8, textWidth, textArea.height()), Qt::TextWordWrap,
                     text);
    return image;
}

std::optional<QString> FrameView::savePicture(const QString &path) const
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(pictureImage()))
        return writer.errorString();
    return saveWholeFile(path, png);
}

void FrameView::copyPicture()
{
    auto *copied = new QMimeData;
    copied->setImageData(pictureImage());
    copied->setText(m_texts.lines().join(QLatin1Char('\n')));
    QApplication::clipboard()->setMimeData(copied);
    m_copied->setText(QStringLiteral("Copied"));
    m_copiedShown->start();
}

QString FrameView::pictureFolder()
{
    // Qt names the pictures folder also when it does not exist; a dialog would then start in the
    // working folder, among the data files.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void FrameView::choosePictureFile()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save picture"),
        QDir(pictureFolder()).filePath(QStringLiteral("skyframe-frame.png")),
        QStringLiteral("PNG images (*.png)"));
    if (path.isEmpty())
        return;
    if (const auto reason = savePicture(path))
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The picture could not be saved as %1: %2.")
                                 .arg(QDir::toNativeSeparators(path), *reason));
}

bool FrameView::restoreSettings()
{
    runUserEvent([this] { m_conf.read(); });
    restoreBox(m_seeing, m_conf.value("seeing"), defaults.seeing);
    restoreBox(m_binning, m_conf.value("binning"), defaults.binning);
    restoreBox(m_overlap, m_conf.value("overlap"), defaults.overlap * 100);
    m_sky->setPlace(m_conf.value("place"));
    m_cameraAngle->setValue(m_conf.value("cameraAngle").toInt());
    m_photo->setChecked(QVariant(m_conf.value("photo")).toBool());
    m_catalogueChoices = cataloguePairs(m_conf.value("catalogue"));
    m_shownChoiceFor.clear();
    m_catalogue->setText(QString());
    // As QSettings read a stored flag: anything but "", "0" or "false" is true.
    m_open = QVariant(m_conf.value("open")).toBool();
    const QRect geometry = rectFromText(m_conf.value("geometry"));
    const QMargins frame = decoration(m_settings);
    if (!geometry.isValid()
        || !placeToRestore(QRect(geometry.topLeft(), geometry.size().grownBy(frame)), frame.top(),
                           availableAreas()))
        return false;
    move(geometry.topLeft());
    resize(geometry.size());
    return true;
}

void FrameView::placeBeside()
{
    const QMargins frame = decoration(m_settings);
    const QRect place
        = besidePlace(m_settings.frameGeometry(), resultsArea(m_settings), size().grownBy(frame),
                      minimumSizeHint().width() + frame.left() + frame.right(),
                      m_settings.screen()->availableGeometry());
    move(place.topLeft());
    resize(place.size().shrunkBy(frame));
}

void FrameView::keepSettings()
{
    m_conf.setValue("open", m_open ? QStringLiteral("true") : QStringLiteral("false"));
    m_conf.setValue("geometry",
                    geometryToKeep(m_conf.value("geometry"), pos(), size(), windowPlacesKnown()));
    m_conf.setValue("seeing",
                    QString::number(m_seeing->value(), 'g', QLocale::FloatingPointShortest));
    m_conf.setValue("binning", QString::number(m_binning->value()));
    m_conf.setValue("overlap", QString::number(m_overlap->value()));
    m_conf.setValue("place", m_sky->keptPlace());
    m_conf.setValue("cameraAngle", QString::number(m_cameraAngle->value()));
    m_conf.setValue("photo",
                    m_photo->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    m_conf.setValue("catalogue", catalogueText(m_catalogueChoices));
}

void FrameView::takeAsSaved()
{
    keepSettings();
    m_conf.takeAsWritten();
}

void FrameView::saveSettings()
{
    // Each write of the file costs a flush to disk: only a change is written.
    keepSettings();
    if (!m_conf.changed())
        return;
    // A refused save is said once; each later one tries again without a word.
    runUserEvent([this] {
        try {
            m_conf.write();
        } catch (const SettingsWriteError &) {
            if (!std::exchange(m_writeRefusalSaid, true))
                throw;
        }
    });
}

void FrameView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        m_open = true;
        refresh();
        // The texts laid out before the first paint, not under a scroll bar they do not need.
        layout()->activate();
    }
}

void FrameView::fitPictureToTexts()
{
    // The picture is as wide as the texts under it: its captions wrap at that width at the least.
    m_picture->setMinimumWidth(m_textArea->minimumSizeHint().width());
}

void FrameView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitPictureToTexts();
    QWidget::changeEvent(event);
}

void FrameView::closeEvent(QCloseEvent *event)
{
    // Closing only hides the view; the settings window goes on.
    m_open = false;
    saveSettings();
    event->accept();
}

FrameViewHost::FrameViewHost(TConfigform &settings, std::chrono::milliseconds delay)
    : QObject(&settings), m_settings(settings), m_delay(delay)
{
    settings.installEventFilter(this);
    onKey(settings, Qt::Key_F3, this, [this] { toggle(); });
    onKey(settings, Qt::Key_F6, this, [this] { focusView(); });
}

FrameViewHost::~FrameViewHost()
{
    if (m_view)
        m_view->saveSettings();
}

void FrameViewHost::toggle()
{
    if (!m_view)
        build();
    if (m_view->isVisible() && !m_view->isMinimized()) {
        const bool active = m_view->isActiveWindow();
        m_view->close();
        // F3 in the view hands the keyboard back to the settings window.
        if (active)
            m_settings.activateWindow();
    } else {
        bringUp(*m_view);
    }
}

void FrameViewHost::focusView()
{
    if (!m_view)
        build();
    bringUp(*m_view);
    m_view->activateWindow();
}

void FrameViewHost::focusSettings()
{
    bringUp(m_settings);
    m_settings.activateWindow();
}

bool FrameViewHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_settings) {
        if (event->type() == QEvent::WindowActivate && !m_buildQueued) {
            m_buildQueued = true;
            QTimer::singleShot(m_delay, this, [this] { build(); });
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && m_view) {
            // The settings window closed: the program ends with the view left as it was.
            m_view->saveSettings();
            m_view->hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FrameViewHost::build()
{
    if (m_view)
        return;
    m_view = std::make_unique<FrameView>(m_settings);
    onKey(*m_view, Qt::Key_F3, this, [this] { toggle(); });
    onKey(*m_view, Qt::Key_F6, this, [this] { focusSettings(); });
    if (!m_view->restoreSettings())
        m_view->placeBeside();
    if (m_view->wasOpen())
        m_view->show();
    // Without a file the next start opens it beside again: nothing to write unless it changes.
    m_view->takeAsSaved();
}

} // namespace skyframe
