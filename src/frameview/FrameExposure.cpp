// The frame view's exposure advice: its boxes, their presets and frame.conf, its opening and
// closing, and its lines.
#include "frameview/FrameExposure.h"

#include "calc/digitalexposure.h"
#include "desktop/qnumtext.h"
#include "frameview/DecimalBox.h"
#include "frameview/FrameSettings.h"
#include "frameview/FrameSky.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <cmath>

namespace skyframe {

namespace {

namespace dx = digitalexposure;

// A Bortle 4 sky, no filter, a refractor, a 5 % increase of the noise, a ratio of 20.
constexpr int defaultBortle = 4;
// This equals the first entry of filterPresets, so the filter list starts at that entry instead of
// at the typed one. restoreSettings uses the same constants as fallbacks, so the values build()
// sets and the values a missing setting gives stay alike.
constexpr double defaultPassband = 300;
constexpr int defaultTransmission = 100;
constexpr double defaultIncrease = 5;
constexpr int defaultSnr = 20;

// The facts a camera without a record is given, in a record's order after its name.
struct FactBox {
    // The box's object name; the other three are texts the user sees or hears.
    const char *name;
    const char *caption;
    const char *placeholder;
    const char *accessible;
};
// build() puts box i into m_typedFacts[i], an array of four, so a row added here needs a larger
// array there too, and a changed order changes which fact each slot holds.
constexpr FactBox factBoxes[]
    = { { "exposureReadNoiseBox", "Read noise, e-", "1.5 or 0:3.3 100:1.5",
          "Read noise, electrons, or gain:noise pairs" },
        { "exposureQeBox", "QE", "0.8", "Quantum efficiency, 0 to 1" },
        { "exposureFullWellBox", "Full well, e-", "20000", "Full well, electrons" },
        { "exposureDarkCurrentBox", "Dark, e-/px/s", "0.002",
          "Dark current, electrons per pixel per second" } };

// A preset's place in filterPresets is also its index in the filter list, and the index one past
// the last preset stands for a typed passband.
struct FilterPreset {
    const char *name;
    double passband; // nm
};
constexpr FilterPreset filterPresets[] = { { "None or luminance, 300 nm", 300 },
                                           { "RGB, 100 nm", 100 },
                                           { "Narrowband 3 nm", 3 },
                                           { "Narrowband 5 nm", 5 },
                                           { "Narrowband 6 nm", 6 },
                                           { "Narrowband 7 nm", 7 },
                                           { "Dual band, 2 x 7 nm", 14 } };

} // namespace

// Pointers to members let one table serve both build(), which creates each label and stores it
// through the pointer, and lines(), which reads the texts back. The order here is therefore both
// the order on screen and the order of the copied text.
const std::pair<QLabel * FrameExposure::*, const char *> FrameExposure::textLines[] = {
    { &FrameExposure::m_noiseFile, "exposureNoiseFile" },
    { &FrameExposure::m_camera, "exposureCamera" },
    { &FrameExposure::m_moon, "exposureMoon" },
    { &FrameExposure::m_sky, "exposureSkyBrightness" },
    { &FrameExposure::m_shortest, "exposureShortestSub" },
    { &FrameExposure::m_well, "exposureWell" },
    { &FrameExposure::m_subNoise, "exposureSubNoise" },
    { &FrameExposure::m_total, "exposureTotal" },
    { &FrameExposure::m_rotation, "exposureRotation" },
};

// The settings are kept by reference and must outlive this widget. The callback is called without
// a test for an empty function, so it must hold something callable.
FrameExposure::FrameExposure(QWidget *parent, const TConfigform &settings,
                             std::function<void()> textsChanged)
    : QWidget(parent), m_settings(settings), m_textsChanged(std::move(textsChanged))
{
    setObjectName(QStringLiteral("exposure"));
    build();
}

// The boxes are created and given their default values first, then showPresets() matches the lists
// to them, and the signals are connected last. Connected earlier, the defaults would run the
// callback and showScene() while some of the widgets did not yet exist.
void FrameExposure::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);
    auto *rule = new QFrame(this);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    outer->addWidget(rule);
    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("exposureHeader"));
    m_header->setText(QStringLiteral("E&xposure"));
    m_header->setCheckable(true);
    m_header->setAutoRaise(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::RightArrow);
    m_header->setAccessibleName(QStringLiteral("Exposure advice for a digital camera"));
    outer->addWidget(m_header);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("exposureAdvice"));
    // Hidden to agree with the unchecked header; from here on the toggled handler keeps the two in
    // step.
    m_body->hide();
    outer->addWidget(m_body);
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QHBoxLayout *row = nullptr;
    // Starts a new current row. `row` is captured by reference, so addBox and the direct
    // row->addWidget calls below fill the row begun last.
    const auto newRow = [&](QLayout *into) {
        row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        if (auto *box = qobject_cast<QBoxLayout *>(into))
            box->addLayout(row);
    };
    // A caption and its box; in a widget of its own (`part`) when they may hide together.
    const auto addBox = [&](const QString &caption, QWidget *box, QWidget *part = nullptr) {
        // With a part, the caption and the box go into a layout inside it, so hiding the part
        // takes both away; without one they stand directly in the row.
        QWidget *owner = part ? part : m_body;
        auto *label = new QLabel(caption, owner);
        label->setBuddy(box);
        QHBoxLayout *into = row;
        if (part) {
            into = new QHBoxLayout(part);
            into->setContentsMargins(0, 0, 0, 0);
            row->addWidget(part);
        }
        into->addWidget(label);
        into->addWidget(box);
        row->addSpacing(8);
    };
    const auto decimalBox = [&](const char *name, double low, double high, int decimals,
                                const QString &suffix, const QString &accessible) {
        auto *box = new DecimalBox(m_body);
        box->setObjectName(QLatin1String(name));
        box->setRange(low, high);
        // Changing the decimals rounds the range and the value again, so the bounds passed in must
        // be expressible in the decimals asked for.
        box->setDecimals(decimals);
        box->setSuffix(suffix);
        box->setAccessibleName(accessible);
        return box;
    };
    const auto wholeBox = [&](const char *name, int low, int high, const QString &suffix,
                              const QString &accessible) {
        auto *box = new QSpinBox(m_body);
        box->setObjectName(QLatin1String(name));
        box->setRange(low, high);
        box->setSuffix(suffix);
        box->setAccessibleName(accessible);
        return box;
    };

    newRow(layout);
    m_sqm = decimalBox("exposureSqmBox", 10, 23, 2, QStringLiteral(" mag/arcsec\u00b2"),
                       QStringLiteral("Sky brightness, magnitudes per square arc-second"));
    m_sqm->setSingleStep(0.1);
    m_sqm->setValue(dx::bortleBrightness(defaultBortle));
    addBox(QStringLiteral("Sky"), m_sqm);
    m_bortle = new QComboBox(m_body);
    m_bortle->setObjectName(QStringLiteral("exposureBortleList"));
    m_bortle->setAccessibleName(QStringLiteral("Bortle class: sets the sky brightness"));
    // Seen when the index is -1, which showPresets() sets when the brightness belongs to no class.
    m_bortle->setPlaceholderText(QStringLiteral("Bortle class"));
    // Class 1 is at index 0 and class 9 at index 8; the activated handler and showPresets() both
    // rely on this shift by one.
    for (int bortle = 1; bortle <= 9; ++bortle)
        m_bortle->addItem(QStringLiteral("Bortle %1: %2")
                              .arg(bortle)
                              .arg(fixed(dx::bortleBrightness(bortle), 18, 1)));
    row->addWidget(m_bortle);
    row->addStretch(1);

    newRow(layout);
    m_filter = new QComboBox(m_body);
    m_filter->setObjectName(QStringLiteral("exposureFilterList"));
    m_filter->setAccessibleName(QStringLiteral("Filter: sets the passband"));
    for (const FilterPreset &preset : filterPresets)
        m_filter->addItem(QLatin1String(preset.name));
    // It comes after the seven presets, at index 7, which is std::size(filterPresets); the handler
    // below and showPresets() recognise it by that.
    m_filter->addItem(QStringLiteral("Typed passband"));
    addBox(QStringLiteral("Filter"), m_filter);
    m_passband = decimalBox("exposurePassbandBox", 1, 1000, 1, QStringLiteral(" nm"),
                            QStringLiteral("Filter passband, nanometres"));
    m_passband->setValue(defaultPassband);
    row->addWidget(m_passband);
    m_transmission = wholeBox("exposureTransmissionBox", 1, 100, QStringLiteral(" %"),
                              QStringLiteral("Filter peak transmission, percent"));
    m_transmission->setValue(defaultTransmission);
    row->addWidget(m_transmission);
    row->addStretch(1);

    newRow(layout);
    m_obstruction = decimalBox("exposureObstructionBox", 0, 0.9, 2, QString(),
                               QStringLiteral("Central obstruction, diameter ratio"));
    m_obstruction->setSingleStep(0.01);
    addBox(QStringLiteral("Obstruction"), m_obstruction);
    m_increase = decimalBox("exposureNoiseIncreaseBox", 0.5, 50, 1, QStringLiteral(" %"),
                            QStringLiteral("Accepted noise increase by the read noise, percent"));
    m_increase->setValue(defaultIncrease);
    addBox(QStringLiteral("Noise increase"), m_increase);
    m_gainBox = new QWidget(m_body);
    m_gainBox->setObjectName(QStringLiteral("exposureGain"));
    m_gain = wholeBox("exposureGainBox", 0, 100000, QString(),
                      QStringLiteral("Camera gain, for its read-noise table"));
    m_gain->setParent(m_gainBox);
    addBox(QStringLiteral("Gain"), m_gain, m_gainBox);
    m_gainBox->hide();
    row->addStretch(1);

    newRow(layout);
    m_subLength = decimalBox("exposureSubLengthBox", 0, 36000, 1, QStringLiteral(" s"),
                             QStringLiteral("Sub length, seconds; at 0 the shortest"));
    // The special text replaces the number at the box's minimum, here 0, so 0 is a choice of its
    // own and not a length of no seconds.
    m_subLength->setSpecialValueText(QStringLiteral("the shortest"));
    addBox(QStringLiteral("Sub"), m_subLength);
    m_snr = wholeBox("exposureSnrBox", 1, 1000, QString(),
                     QStringLiteral("Signal-to-noise ratio per pixel for the total time"));
    m_snr->setValue(defaultSnr);
    addBox(QStringLiteral("SNR"), m_snr);
    m_fpsBox = new QWidget(m_body);
    m_fpsBox->setObjectName(QStringLiteral("exposureFrameRate"));
    m_fps = decimalBox("exposureFpsBox", 0, 10000, 1, QStringLiteral(" fps"),
                       QStringLiteral("Frame rate of a planet's capture, frames a second"));
    m_fps->setParent(m_fpsBox);
    // As with the sub length, the minimum of 0 means that no rate is given.
    m_fps->setSpecialValueText(QStringLiteral("none"));
    addBox(QStringLiteral("Frame rate"), m_fps, m_fpsBox);
    m_fpsBox->hide();
    row->addStretch(1);

    // A camera without a record in sensornoise.txt: its facts typed.
    m_typed = new QWidget(m_body);
    m_typed->setObjectName(QStringLiteral("exposureTypedFacts"));
    auto *typedLayout = new QVBoxLayout(m_typed);
    typedLayout->setContentsMargins(0, 0, 0, 0);
    typedLayout->setSpacing(4);
    layout->addWidget(m_typed);
    // The four facts make two rows, begun at i = 0 and i = 2. The colour check after the loop
    // joins the second of them, since that is still the current row.
    for (std::size_t i = 0; i < std::size(factBoxes); ++i) {
        const FactBox &fact = factBoxes[i];
        // Two to a row.
        if (i % 2 == 0)
            newRow(typedLayout);
        auto *box = new QLineEdit(m_typed);
        box->setObjectName(QLatin1String(fact.name));
        box->setPlaceholderText(QLatin1String(fact.placeholder));
        box->setAccessibleName(QLatin1String(fact.accessible));
        box->setMaxLength(200);
        auto *label = new QLabel(QLatin1String(fact.caption), m_typed);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box, 1);
        row->addSpacing(8);
        m_typedFacts[i] = box;
    }
    m_typedColour = new QCheckBox(QStringLiteral("Colour"), m_typed);
    m_typedColour->setObjectName(QStringLiteral("exposureColourCheck"));
    m_typedColour->setAccessibleName(QStringLiteral("A colour (Bayer) sensor"));
    row->addWidget(m_typedColour);
    m_typed->hide();

    m_plot = new ExposurePlot(m_body);
    m_plot->hide();
    // The plot goes into the layout just before the total time's label, so moving that entry in
    // textLines moves the plot with it.
    for (const auto &[line, name] : textLines) {
        if (line == &FrameExposure::m_total)
            layout->addWidget(m_plot);
        this->*line = skyLine(m_body, name);
        layout->addWidget(this->*line);
    }
    showPresets();

    // The callback runs even when showScene() returns early, as it does while the advice is closed
    // or has no scene yet.
    const auto changed = [this] {
        showScene();
        m_textsChanged();
    };
    // This signal also comes from setValue(), so choosing a Bortle class ends up here: index 4
    // sets the brightness of class 5, and showPresets() then finds index 4 again.
    connect(m_sqm, &QDoubleSpinBox::valueChanged, this, [this, changed] {
        showPresets();
        changed();
    });
    connect(m_passband, &QDoubleSpinBox::valueChanged, this, [this, changed] {
        showPresets();
        changed();
    });
    for (DecimalBox *box : { m_obstruction, m_increase, m_subLength, m_fps })
        connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    for (QSpinBox *box : { m_transmission, m_gain, m_snr })
        connect(box, &QSpinBox::valueChanged, this, changed);
    // activated comes only from the user's choice, not from setCurrentIndex(). With
    // currentIndexChanged, showPresets() would write back into the box, and an index of -1 would
    // ask for the brightness of class 0.
    connect(m_bortle, &QComboBox::activated, this,
            [this](int index) { m_sqm->setValue(dx::bortleBrightness(index + 1)); });
    // A preset sets the passband, whose own signal refreshes the advice. The last entry changes no
    // value and only moves the keyboard to the box, so the list stays on it until the passband
    // next changes.
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        if (index < int(std::size(filterPresets)))
            m_passband->setValue(filterPresets[index].passband);
        else
            m_passband->setFocus(Qt::OtherFocusReason);
    });
    // textEdited is sent for the user's typing and not for setText(), so filling the boxes from
    // code is not taken for input. The facts are kept before showScene() runs, because it calls
    // showTypedFacts(), which shows what is kept.
    for (QLineEdit *box : m_typedFacts)
        connect(box, &QLineEdit::textEdited, this, [this, changed] {
            keepTypedFacts();
            changed();
        });
    // clicked, unlike toggled, is not sent when code sets the check.
    connect(m_typedColour, &QCheckBox::clicked, this, [this, changed] {
        keepTypedFacts();
        changed();
    });
    // Runs for a click, for the key and for setOpen() alike. The button's checked state has
    // already changed by now, so the isOpen() test in showScene() sees the new state and the
    // figures are worked out on opening.
    connect(m_header, &QToolButton::toggled, this, [this](bool open) {
        m_header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_body->setVisible(open);
        showScene();
        m_textsChanged();
        if (!open)
            return;
        // Opened by its key, the keyboard goes on to the first box, as a caption's key takes it
        // to its box.
        if (std::exchange(m_openedByKey, false))
            m_sqm->setFocus(Qt::ShortcutFocusReason);
        // Once laid out, the texts scroll to show the advice's first box.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The nearest scroll area among the parents is the one moved; without one the loop
                // ends and nothing scrolls. The queued call has this widget as its context, so it
                // is dropped if the widget is destroyed first.
                for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
                    if (auto *area = qobject_cast<QScrollArea *>(w)) {
                        area->ensureWidgetVisible(m_sqm);
                        break;
                    }
                }
            },
            Qt::QueuedConnection);
    });
    m_header->installEventFilter(this);
}

// Sees the header's shortcut before the button does and notes whether the key is about to open the
// advice: true while it is closed, false while it is open. The event is passed on, so the button
// still acts on it, and the toggled handler then reads the flag and clears it.
bool FrameExposure::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::Shortcut)
        m_openedByKey = !isOpen();
    return QWidget::eventFilter(watched, event);
}

bool FrameExposure::isOpen() const
{
    return m_header->isChecked();
}

// setChecked() sends toggled only when the state changes, so asking for the present state does
// nothing, and a real change goes the same way as a click.
void FrameExposure::setOpen(bool open)
{
    m_header->setChecked(open);
}

// Sets both lists from the values in the boxes, never the other way round. A passband of 7 nm
// selects index 5, while 7.1 nm matches no preset and selects index 7, the typed entry.
void FrameExposure::showPresets()
{
    int bortle = -1;
    for (int i = 1; i <= 9 && bortle < 0; ++i) {
        // The box holds two decimals, so half a step of the last one allows for the rounding of
        // the class's brightness.
        if (std::abs(dx::bortleBrightness(i) - m_sqm->value()) < 0.005)
            bortle = i - 1;
    }
    m_bortle->setCurrentIndex(bortle);
    int filter = int(std::size(filterPresets));
    for (int i = 0; i < int(std::size(filterPresets)); ++i) {
        // Half a step of the passband box's single decimal.
        if (std::abs(filterPresets[i].passband - m_passband->value()) < 0.05)
            filter = i;
    }
    m_filter->setCurrentIndex(filter);
}

void FrameExposure::restoreSettings(const KeyedSettings &conf)
{
    // An empty text, "0" or "false" reads as closed.
    setOpen(QVariant(conf.value("exposureOpen")).toBool());
    restoreBox(m_sqm, conf.value("sqm"), dx::bortleBrightness(defaultBortle));
    restoreBox(m_passband, conf.value("filterPassband"), defaultPassband);
    restoreBox(m_transmission, conf.value("filterTransmission"), defaultTransmission);
    restoreBox(m_obstruction, conf.value("obstruction"), 0);
    restoreBox(m_gain, conf.value("gain"), 0);
    restoreBox(m_increase, conf.value("noiseIncrease"), defaultIncrease);
    restoreBox(m_subLength, conf.value("subLength"), 0);
    restoreBox(m_snr, conf.value("snr"), defaultSnr);
    restoreBox(m_fps, conf.value("fps"), 0);
    m_typedChoices = choicesFromText(conf.value("cameraNoise"));
    // The boxes may still show facts from before m_typedChoices was replaced, so m_typedFor is
    // emptied and the same camera is shown afresh from the restored choices.
    const QString camera = std::exchange(m_typedFor, QString());
    showTypedFacts(camera);
}

// The keys must match those restoreSettings() reads.
void FrameExposure::keepSettings(KeyedSettings &conf) const
{
    // The shortest digits that read back as the same double, with a decimal point whatever the
    // user's locale.
    const auto number
        = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    // No sub length and no frame rate are kept as none.
    const auto orNone = [&](double value) { return value > 0 ? number(value) : QString(); };
    conf.setValue("exposureOpen", isOpen() ? QStringLiteral("true") : QStringLiteral("false"));
    conf.setValue("sqm", number(m_sqm->value()));
    conf.setValue("filterPassband", number(m_passband->value()));
    conf.setValue("filterTransmission", number(m_transmission->value()));
    conf.setValue("obstruction", number(m_obstruction->value()));
    conf.setValue("gain", number(m_gain->value()));
    conf.setValue("noiseIncrease", number(m_increase->value()));
    conf.setValue("subLength", orNone(m_subLength->value()));
    conf.setValue("snr", number(m_snr->value()));
    conf.setValue("fps", orNone(m_fps->value()));
    conf.setValue("cameraNoise", choicesText(m_typedChoices));
}

QStringList FrameExposure::lines() const
{
    QStringList all;
    if (!isOpen())
        return all;
    for (const auto &[line, name] : textLines) {
        // isHidden() tells whether the line itself was hidden, where isVisible() would also be
        // false while the window is not on screen and would lose its text.
        if (!(this->*line)->isHidden())
            all << (this->*line)->text();
    }
    return all;
}

void FrameExposure::setScene(const ExposureScene &scene)
{
    // The scene is kept even while the advice is closed, so opening it later can work from the
    // latest one. Its `object` is a plain pointer and must stay valid for as long as the scene is
    // kept.
    m_scene = scene;
    showScene();
}

void FrameExposure::showScene()
{
    if (!isOpen() || !m_scene)
        return;
    // The file waits until the advice is open and has a scene, so a closed advice costs no
    // reading.
    if (!m_fileRead)
        readNoiseFile();
    // The typed boxes are set to this camera before work(), which takes its figures from the boxes
    // as well as from the scene.
    showTypedFacts(m_scene->camera);
    work();
}

} // namespace skyframe
