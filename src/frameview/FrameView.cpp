// The frame view's window: its picture, boxes and texts, refreshed from the settings window.
#include "frameview/FrameView.h"

#include "desktop/useractions.h"
#include "desktop/windowrole.h"
#include "equipmentwindow/EquipmentWindow.h"
#include "frameview/DecimalBox.h"
#include "frameview/FrameExposure.h"
#include "frameview/FramePlacement.h"
#include "frameview/FrameSettings.h"
#include "frameview/TargetsWindow.h"
#include "frameview/TextLine.h"
#include "frameview/WrappingRow.h"
#include "settingswindow/About.h"
#include "settingswindow/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <numbers>

namespace skyframe {

namespace {

constexpr QSize firstSize(480, 560);
// How long "Copied" stays after a copy.
constexpr std::chrono::milliseconds copiedShown(2000);

// A scroll bar painted a band of rows at a time. Qt's raster painter hands a fill of many rows
// (a style's gradient) to its thread pool and waits for it; in a process short of address space
// the pool's threads never start, and the paint never ends. A band's fills stay on the painting
// thread.
class BandedScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        if (isSliderDown()) {
            option.activeSubControls = QStyle::SC_ScrollBarSlider;
            option.state |= QStyle::State_Sunken;
        } else if (underMouse()) {
            option.activeSubControls = style()->hitTestComplexControl(
                QStyle::CC_ScrollBar, &option, mapFromGlobal(QCursor::pos()), this);
        }
        QPainter painter(this);
        // In device pixels, a few spans a row: well under the rows the painter shares out.
        const int band = std::max(1, int(bandRows / devicePixelRatioF()));
        const QRect area = event->rect();
        for (int top = area.top(); top <= area.bottom(); top += band) {
            painter.setClipRect(QRect(area.left(), top, area.width(), band));
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        }
    }

private:
    static constexpr int bandRows = 16;
};

// A text of the view: wrapped to as many lines as it needs at the view's width.
QLabel *wrappedText(QWidget *parent, const char *name)
{
    return new TextLine(parent, name);
}

// A line of the view's texts takes room only when it has words.
void showText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

// The view's texts under the picture: as tall as the lines they show are at the view's width, so
// that the picture takes the rest; when even the picture at its smallest leaves too little, they
// scroll beside a scroll bar. They wrap rather than scroll sideways. The area itself takes no
// focus: a box of it that does is scrolled into view.
class FrameTextArea : public QScrollArea {
public:
    explicit FrameTextArea(QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("frameTexts"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBar(new BandedScrollBar(Qt::Vertical, this));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && widget()->isAncestorOf(now))
                ensureWidgetVisible(now);
        });
    }
    QSize sizeHint() const override
    {
        // Labels without a text yet have no height for a width.
        const int forWidth = widget()->heightForWidth(textWidth());
        m_hinted = forWidth >= 0 ? forWidth : widget()->sizeHint().height();
        return { minimumSizeHint().width(), m_hinted };
    }
    // As narrow as the texts' widest word or box lets them be.
    QSize minimumSizeHint() const override
    {
        return { widget()->minimumSizeHint().width(), 3 * fontMetrics().lineSpacing() };
    }

    // After new texts: the view is laid out again only when they need another height, and at
    // once, so that the scroll bar is chosen for the height the area is given rather than for the
    // one it had (the bar would come and go at each key, the texts wrapped anew each time).
    void textsChanged()
    {
        if (widget()->heightForWidth(textWidth()) != m_hinted) {
            updateGeometry();
            parentWidget()->layout()->activate();
        }
        fitScrollBar();
    }

protected:
    bool event(QEvent *event) override
    {
        // A line shown, hidden or worded anew in the texts.
        if (event->type() == QEvent::LayoutRequest)
            textsChanged();
        return QScrollArea::event(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry();
        fitScrollBar();
    }

private:
    // A scroll bar where the texts at the area's whole width are taller than it, and only there:
    // beside the bar they wrap narrower and taller still.
    void fitScrollBar()
    {
        const Qt::ScrollBarPolicy bar = widget()->heightForWidth(width()) > height()
            ? Qt::ScrollBarAlwaysOn
            : Qt::ScrollBarAlwaysOff;
        if (bar != verticalScrollBarPolicy())
            setVerticalScrollBarPolicy(bar);
    }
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
    // On a machine with no fonts but the program's own (fonts-liberation) the desktop's default
    // face comes out as Liberation Mono: a monospaced face gives way to the family the settings
    // window names, at the desktop's size.
    if (QFontInfo(font()).fixedPitch()) {
        QFont family;
        family.setFamilies(arial(QFontInfo(font()).pixelSize(), false).families());
        setFont(family);
    }
    m_sky->takeNow();
    resize(firstSize);
    m_picture->installEventFilter(this);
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
    auto *boxes = new WrappingRow;
    const auto addBox = [&](const QString &caption, QAbstractSpinBox *box) {
        auto *label = new QLabel(caption, sampling);
        label->setBuddy(box);
        boxes->addTogether({ label, box });
    };
    m_seeing = new DecimalBox(sampling);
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
    m_exposure = new FrameExposure(panel, m_settings, [this] { m_textArea->textsChanged(); });
    texts->addWidget(m_exposure);
    // Room the texts do not need stays under them.
    texts->addStretch(1);
    m_textArea = new FrameTextArea(this);
    m_textArea->setWidget(panel);
    layout->addWidget(m_textArea);
    fitPictureToTexts();

    // The buttons wrap onto a second line rather than widen a narrow view; the note takes what
    // their line leaves.
    auto *buttons = new WrappingRow;
    m_copied = new QLabel(this);
    m_copied->setObjectName(QStringLiteral("copiedNote"));
    m_copied->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    buttons->addWidget(m_copied);
    m_targetsButton = new QPushButton(QStringLiteral("Tar&gets..."), this);
    m_targetsButton->setObjectName(QStringLiteral("targetsButton"));
    buttons->addWidget(m_targetsButton);
    m_equipmentButton = new QPushButton(QStringLiteral("E&quipment..."), this);
    m_equipmentButton->setObjectName(QStringLiteral("equipmentButton"));
    buttons->addWidget(m_equipmentButton);
    m_save = new QPushButton(QStringLiteral("&Save picture..."), this);
    m_save->setObjectName(QStringLiteral("savePictureButton"));
    m_copy = new QPushButton(QStringLiteral("&Copy"), this);
    m_copy->setObjectName(QStringLiteral("copyPictureButton"));
    buttons->addWidget(m_save);
    buttons->addWidget(m_copy);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, [this] { choosePictureFile(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { copyPicture(); });
    connect(m_targetsButton, &QPushButton::clicked, this, [this] { showTargets(); });
    connect(m_equipmentButton, &QPushButton::clicked, this, [this] { showEquipment(); });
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
    auto *boxes = new WrappingRow;
    m_catalogue = new QLineEdit(sky);
    m_catalogue->setObjectName(QStringLiteral("catalogueBox"));
    m_catalogue->setPlaceholderText(QStringLiteral("as the list names it"));
    m_catalogue->setMaxLength(int(sky::maxNameBytes));
    m_catalogue->setAccessibleName(QStringLiteral("Catalogue object for the chosen object"));
    auto *catalogueLabel = new QLabel(QStringLiteral("Ca&talogue"), sky);
    catalogueLabel->setBuddy(m_catalogue);
    boxes->addTogether({ catalogueLabel, m_catalogue });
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
    boxes->addTogether({ angleLabel, m_cameraAngle });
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
    if (isVisible())
        showSnapshot();
}

void FrameView::showSnapshot()
{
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
        // The first name to match waits for the catalogue, read aside: the view shows the rest
        // meanwhile.
        if (!deepSkyRead()
            && !(catalogued.trimmed().isEmpty() && snapshot.catalogue.trimmed().isEmpty())) {
            m_match = SkyMatch();
            m_match.waiting = true;
            waitForSky();
        } else {
            m_match = matchObject(catalogued, snapshot.catalogue, *m_listNames);
            m_matchedFor = wanted;
        }
    }
    takeChosenObject(m_match, snapshot);
    takeShape(m_match, snapshot.inputs);
    if (ringsFramed && tonight && tonight->ringTilt && snapshot.polarSize) {
        // Saturn with its rings is tiled by the rings' ellipse, its long axis across the pole.
        snapshot.inputs.axisRatio = *snapshot.polarSize / *snapshot.inputs.objectSize;
        snapshot.inputs.positionAngle = tonight->poleAngle.value_or(0) + 90;
    }
    m_report = framing::frame(snapshot.inputs);
    m_texts = describe(snapshot, m_report);
    m_deepSky = describeSky(catalogued, m_match, snapshot.inputs, m_report, snapshot.photo,
                            snapshot.when, snapshot.where, m_objectNight);
    m_picture->setContent(m_report, snapshot.inputs.focalLength, m_texts.picture,
                          m_deepSky.picture);
    showText(m_credit, m_deepSky.credit);
    showText(m_matchLine,
             m_deepSky.sizeNote.isEmpty()
                 ? m_deepSky.match
                 : m_deepSky.match + QLatin1Char('\n') + m_deepSky.sizeNote);
    showText(m_bestAngle, m_deepSky.bestAngle);
    showText(m_panelCentres, m_deepSky.panelCentres);
    showText(m_panelCoordinates, m_deepSky.panelCoordinates);
    showText(m_night, m_deepSky.night);
    showText(m_summary, m_texts.summary);
    showText(m_scale, m_texts.scaleLine);
    m_bar->setSampling(m_report.sampling);
    showText(m_verdict, m_texts.verdict);
    showText(m_planetary, m_texts.planetary);
    showText(m_limits, m_texts.limits);
    m_exposure->setScene(exposureScene(snapshot, m_report, m_match, tonight, m_objectNight));
    m_textArea->textsChanged();
    // A screen reader hears what the two drawings show.
    m_picture->setAccessibleDescription(m_texts.summary);
    m_bar->setAccessibleDescription(m_texts.verdict.isEmpty() ? m_texts.scaleLine
                                                              : m_texts.verdict);
    if (m_targets && m_targets->isVisible())
        m_targets->follow(*this);
}

void FrameView::waitForSky()
{
    if (m_waitingForSky)
        return;
    m_waitingForSky = true;
    readDeepSkyAside(this, [this] {
        m_waitingForSky = false;
        // The same snapshot shows more now.
        m_last.reset();
        refresh();
    });
}

void FrameView::decodeChosenPhoto()
{
    const QString file = m_deepSky.photoToDecode;
    if (file.isEmpty() || file == m_decoding)
        return;
    m_decoding = file;
    // Kept for the program, also when this view is gone before it comes.
    const QPointer<FrameView> view(this);
    programReads().start<DecodedPhoto>([file] { return decodePhoto(file); },
                                       [view, file](const DecodedPhoto &photo) {
                                           keepDecodedPhoto(file, photo);
                                           if (!view)
                                               return;
                                           view->m_decoding.clear();
                                           view->m_last.reset();
                                           view->refresh();
                                       });
}

void FrameView::decodeChosenPhotoNow()
{
    const QString file = m_deepSky.photoToDecode;
    if (file.isEmpty())
        return;
    keepDecodedPhoto(file, decodePhoto(file));
    m_last.reset();
    showSnapshot();
}

bool FrameView::eventFilter(QObject *watched, QEvent *event)
{
    // A photograph is decoded once the picture is to be painted with it: a view that is never
    // painted (--report) decodes none.
    if (watched == m_picture && event->type() == QEvent::Paint)
        decodeChosenPhoto();
    return QWidget::eventFilter(watched, event);
}

void FrameView::showTargets(bool activate)
{
    if (!m_targets) {
        m_targets = new TargetsWindow(this);
        m_targets->restoreSettings(m_conf);
        connect(m_targets, &TargetsWindow::chosen, this,
                [this](const QString &name) { frameCatalogueObject(name); });
    }
    m_targets->follow(*this);
    activate ? m_targets->bringUp() : m_targets->show();
}

void FrameView::showEquipment()
{
    if (!m_equipment) {
        m_equipment = new EquipmentWindow(this);
        restoreKeptGeometry(*m_equipment, m_conf.value("equipmentGeometry"), decoration(*this));
        connect(m_equipment, &EquipmentWindow::saved, this, [this] {
            if (m_equipmentSaved)
                m_equipmentSaved();
            m_exposure->rereadNoiseFile();
        });
    }
    m_equipment->bringUp();
}

void FrameView::frameCatalogueObject(const QString &name)
{
    m_catalogue->setText(name);
    keepCatalogueChoice();
    refresh();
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

int FrameView::heightForAllTexts()
{
    layout()->activate();
    m_textArea->textsChanged();
    return sizeHint().height();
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

} // namespace skyframe
