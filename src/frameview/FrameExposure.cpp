// The frame view's exposure advice: its boxes, the cameras' noise facts and the figures in words.
#include "frameview/FrameExposure.h"

#include "calc/digitalexposure.h"
#include "desktop/qnumtext.h"
#include "frameview/DecimalBox.h"
#include "frameview/DeepSky.h"
#include "frameview/ExposurePlot.h"
#include "frameview/FrameSettings.h"
#include "frameview/FrameSky.h"
#include "settingswindow/Optic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <cmath>

namespace skyframe {

namespace {

namespace dx = digitalexposure;
using framing::Gap;

// A Bortle 4 sky, no filter, a refractor, a 5 % increase of the noise, a ratio of 20.
constexpr int defaultBortle = 4;
constexpr double defaultPassband = 300;
constexpr int defaultTransmission = 100;
constexpr double defaultIncrease = 5;
constexpr int defaultSnr = 20;
// The share of the well the sky may fill in the longest sub.
constexpr double wellShare = 0.8;
// A passband this narrow or narrower passes an emission line and little of the sky's continuum:
// a surface brightness in a broad band says nothing of the light it passes.
constexpr double narrowband = 30;
// The file holds a few lines a camera: far more is no such file.
constexpr std::size_t maxNoiseFileBytes = 1 << 20;
constexpr const char *noiseFile = "sensornoise.txt";
constexpr std::size_t recordLines = 6;

// The facts a camera without a record is given, in a record's order after its name.
struct FactBox {
    const char *name;
    const char *caption;
    const char *placeholder;
    const char *accessible;
};
constexpr FactBox factBoxes[]
    = { { "exposureReadNoiseBox", "Read noise, e-", "1.5 or 0:3.3 100:1.5",
          "Read noise, electrons, or gain:noise pairs" },
        { "exposureQeBox", "QE", "0.8", "Quantum efficiency, 0 to 1" },
        { "exposureFullWellBox", "Full well, e-", "20000", "Full well, electrons" },
        { "exposureDarkCurrentBox", "Dark, e-/px/s", "0.002",
          "Dark current, electrons per pixel per second" } };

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

// The IAU's rotation rate of a planet whose rotation limits a capture, degrees a day.
std::optional<double> rotationRate(std::optional<sky::Body> body)
{
    if (body == sky::Body::Mars)
        return dx::marsRotation;
    if (body == sky::Body::Jupiter)
        return dx::jupiterRotation;
    if (body == sky::Body::Saturn)
        return dx::saturnRotation;
    return std::nullopt;
}

QString bodyText(sky::Body body)
{
    const std::string_view name = sky::bodyName(body);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString seconds(double value)
{
    return figure(value) + QStringLiteral(" s");
}

QString percent(double fraction)
{
    return figure(fraction * 100) + QStringLiteral(" %");
}

QString brightness(double value)
{
    return figure(value) + QStringLiteral(" mag/arcsec\u00b2");
}

QString degrees(double value)
{
    return figure(value) + QStringLiteral("\u00b0");
}

// A total time in the unit that suits: "45.0 s", "12.5 min", "5.32 h".
QString duration(double value)
{
    if (value < 60)
        return seconds(value);
    if (value < 3600)
        return figure(value / 60) + QStringLiteral(" min");
    return figure(value / 3600) + QStringLiteral(" h");
}

// A count of subs or frames: whole, in the view's figures beyond what anyone counts.
QString count(double value)
{
    const double whole = std::ceil(value);
    return whole < 1e6 ? QString::number(qint64(whole)) : figure(whole);
}

// A typed fact as the noise file writes it: the program's decimal separator read as a point,
// and no character that would end its line.
QString factLine(const QString &typed)
{
    QString line = typed.trimmed();
    line.replace(QChar(numtext::decimalSeparator()), QLatin1Char('.'));
    for (QChar &c : line) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return line;
}

// The catalogue object's surface brightness and the words saying where it comes from, or why
// there is none.
struct ObjectLight {
    std::optional<double> brightness;
    QString words;
};

ObjectLight objectLight(const sky::DeepSkyObject &o)
{
    const QString name = QString::fromStdString(o.name);
    if (o.surfaceBrightness)
        return { o.surfaceBrightness,
                 name + QStringLiteral("'s surface brightness ") + brightness(*o.surfaceBrightness)
                     + QStringLiteral(" (the catalogue's, B band)") };
    if (o.magnitude && o.major) {
        const double minor = o.minor.value_or(*o.major);
        if (const auto mean = dx::meanSurfaceBrightness(*o.magnitude, *o.major, minor))
            return { mean,
                     name + QStringLiteral("'s mean surface brightness ") + brightness(*mean)
                         + QStringLiteral(", from its ") + QLatin1Char(o.band)
                         + QStringLiteral(" magnitude ") + figure(*o.magnitude)
                         + QStringLiteral(" over its ") + figure(*o.major) + QStringLiteral("' x ")
                         + figure(minor) + QStringLiteral("' ellipse") };
    }
    return { std::nullopt,
             QStringLiteral("Total time: the catalogue gives ") + name
                 + QStringLiteral(" no surface brightness, nor a magnitude and a size") };
}

} // namespace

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

ExposureScene exposureScene(const FrameSnapshot &s, const framing::Report &r, const SkyMatch &match,
                            const std::optional<sky::Figures> &tonight, ObjectNight &night)
{
    ExposureScene e;
    e.aperture = s.inputs.aperture;
    e.focalLength = s.inputs.focalLength;
    e.pixelWidth = s.inputs.pixelWidth;
    e.pixelHeight = s.inputs.pixelHeight;
    e.gap = inLine(firstGap(r, s, { Gap::FocalLength, Gap::Aperture, Gap::PixelSize }));
    e.camera = s.camera;
    e.binning = s.inputs.binning;
    if (r.sampling)
        e.pixelScale = r.sampling->judged;
    e.dawes = r.dawes;
    if (r.mosaic)
        e.panels = double(r.mosaic->columns) * r.mosaic->rows;
    e.body = sky::bodyNamed(s.object.toStdString());
    e.tonight = tonight;
    if (match.found.size() == 1)
        e.object = &objectOf(match.found.front());
    e.aim = aimOf(match);
    e.when = s.when;
    e.where = s.where;
    if (e.aim && e.when && e.where)
        e.darkHours = night.visibility(*e.aim, *e.when, *e.where).darkHoursWellPlaced;
    return e;
}

FrameExposure::FrameExposure(QWidget *parent, const TConfigform &settings,
                             std::function<void()> textsChanged)
    : QWidget(parent), m_settings(settings), m_textsChanged(std::move(textsChanged))
{
    setObjectName(QStringLiteral("exposure"));
    build();
}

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
    m_body->hide();
    outer->addWidget(m_body);
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QHBoxLayout *row = nullptr;
    const auto newRow = [&](QLayout *into) {
        row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        if (auto *box = qobject_cast<QBoxLayout *>(into))
            box->addLayout(row);
    };
    // A caption and its box; in a part of its own when the part may hide.
    const auto addBox = [&](const QString &caption, QWidget *box, QWidget *part = nullptr) {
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
    m_bortle->setPlaceholderText(QStringLiteral("Bortle class"));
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
    m_gain = wholeBox("exposureGainBox", 0, 100000, QString(),
                      QStringLiteral("Camera gain, for its read-noise table"));
    m_gain->setParent(m_gainBox);
    addBox(QStringLiteral("Gain"), m_gain, m_gainBox);
    m_gainBox->hide();
    row->addStretch(1);

    newRow(layout);
    m_subLength = decimalBox("exposureSubLengthBox", 0, 36000, 1, QStringLiteral(" s"),
                             QStringLiteral("Sub length, seconds; at 0 the shortest"));
    m_subLength->setSpecialValueText(QStringLiteral("the shortest"));
    addBox(QStringLiteral("Sub"), m_subLength);
    m_snr = wholeBox("exposureSnrBox", 1, 1000, QString(),
                     QStringLiteral("Signal-to-noise ratio per pixel for the total time"));
    m_snr->setValue(defaultSnr);
    addBox(QStringLiteral("SNR"), m_snr);
    m_fpsBox = new QWidget(m_body);
    m_fps = decimalBox("exposureFpsBox", 0, 10000, 1, QStringLiteral(" fps"),
                       QStringLiteral("Frame rate of a planet's capture, frames a second"));
    m_fps->setParent(m_fpsBox);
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
    for (const auto &[line, name] : textLines) {
        if (line == &FrameExposure::m_total)
            layout->addWidget(m_plot);
        this->*line = skyLine(m_body, name);
        layout->addWidget(this->*line);
    }
    showPresets();

    const auto changed = [this] {
        showScene();
        m_textsChanged();
    };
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
    connect(m_bortle, &QComboBox::activated, this,
            [this](int index) { m_sqm->setValue(dx::bortleBrightness(index + 1)); });
    connect(m_filter, &QComboBox::activated, this, [this](int index) {
        if (index < int(std::size(filterPresets)))
            m_passband->setValue(filterPresets[index].passband);
        else
            m_passband->setFocus(Qt::OtherFocusReason);
    });
    for (QLineEdit *box : m_typedFacts)
        connect(box, &QLineEdit::textEdited, this, [this, changed] {
            keepTypedFacts();
            changed();
        });
    connect(m_typedColour, &QCheckBox::clicked, this, [this, changed] {
        keepTypedFacts();
        changed();
    });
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

void FrameExposure::setOpen(bool open)
{
    m_header->setChecked(open);
}

void FrameExposure::showPresets()
{
    int bortle = -1;
    for (int i = 1; i <= 9 && bortle < 0; ++i) {
        if (std::abs(dx::bortleBrightness(i) - m_sqm->value()) < 0.005)
            bortle = i - 1;
    }
    m_bortle->setCurrentIndex(bortle);
    int filter = int(std::size(filterPresets));
    for (int i = 0; i < int(std::size(filterPresets)); ++i) {
        if (std::abs(filterPresets[i].passband - m_passband->value()) < 0.05)
            filter = i;
    }
    m_filter->setCurrentIndex(filter);
}

void FrameExposure::restoreSettings(const KeyedSettings &conf)
{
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
    const QString camera = std::exchange(m_typedFor, QString());
    showTypedFacts(camera);
}

void FrameExposure::keepSettings(KeyedSettings &conf) const
{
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
        if (!(this->*line)->isHidden())
            all << (this->*line)->text();
    }
    return all;
}

void FrameExposure::readNoiseFile()
{
    m_fileRead = true;
    const QString path = QDir::current().filePath(QLatin1String(noiseFile));
    // The file is optional.
    if (!QFileInfo::exists(path))
        return;
    QString why;
    const auto bytes = readBytes(path, maxNoiseFileBytes, why);
    QStringList notes;
    if (!bytes) {
        notes << QStringLiteral("The cameras' noise facts %1 could not be read: %2")
                     .arg(QDir::toNativeSeparators(path), why);
    } else {
        const sensornoise::File file
            = sensornoise::read(std::string_view(bytes->constData(), std::size_t(bytes->size())));
        QSet<QString> cameras;
        const PickList &list = *m_settings.ComboBox4;
        for (int i = 0; i < list.count(); ++i)
            cameras.insert(list.itemText(i));
        // Each record is kept or refused, in the file's order, and told in that order.
        auto kept = file.records.cbegin();
        auto refused = file.refusals.cbegin();
        for (std::size_t number = 1; kept != file.records.cend() || refused != file.refusals.cend();
             ++number) {
            const QString where = QStringLiteral("%1, record %2, line %3: ")
                                      .arg(QLatin1String(noiseFile))
                                      .arg(number);
            if (refused != file.refusals.cend()
                && (refused->record == number || kept == file.records.cend())) {
                notes << where.arg(refused->line) + QString::fromStdString(refused->reason)
                        + QStringLiteral("; the other records are used");
                ++refused;
                continue;
            }
            const QString name = QString::fromLocal8Bit(kept->name);
            if (!cameras.contains(name))
                notes << where.arg((number - 1) * recordLines + 1)
                        + QStringLiteral("no camera of sensordata.txt is named \"") + name
                        + QLatin1Char('"');
            else if (!m_records.contains(name))
                m_records.insert(name, *kept);
            ++kept;
        }
    }
    m_fileNote = notes.join(QLatin1Char('\n'));
    showLine(m_noiseFile, m_fileNote);
}

void FrameExposure::showTypedFacts(const QString &camera)
{
    if (m_typedFor == camera)
        return;
    m_typedFor = camera;
    const QStringList facts = choiceFor(m_typedChoices, camera).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qsizetype(std::size(m_typedFacts)); ++i)
        m_typedFacts[i]->setText(i < facts.size() ? facts[i] : QString());
    m_typedColour->setChecked(facts.size() > 4 && facts[4] == QLatin1String("colour"));
}

void FrameExposure::keepTypedFacts()
{
    QStringList facts;
    for (const QLineEdit *box : m_typedFacts)
        facts << box->text();
    // Blank boxes keep nothing, whatever the colour box says.
    const bool blank = facts.join(QString()).trimmed().isEmpty();
    facts << (m_typedColour->isChecked() ? QStringLiteral("colour") : QStringLiteral("mono"));
    keepChoice(m_typedChoices, m_typedFor, blank ? QString() : facts.join(QLatin1Char('\n')));
}

void FrameExposure::setScene(const ExposureScene &scene)
{
    m_scene = scene;
    showScene();
}

void FrameExposure::showScene()
{
    if (!isOpen() || !m_scene)
        return;
    if (!m_fileRead)
        readNoiseFile();
    showTypedFacts(m_scene->camera);
    work();
}

void FrameExposure::workPlanet()
{
    const ExposureScene &s = *m_scene;
    const auto rate = rotationRate(s.body);
    m_fpsBox->setVisible(rate.has_value());
    if (!rate) {
        say(m_rotation, {});
        return;
    }
    const QString planet = bodyText(*s.body);
    if (!s.tonight) {
        say(m_rotation, planet + QStringLiteral("'s rotation limit: no time for tonight's size"));
        return;
    }
    const double radius = s.tonight->equatorialDiameter / 2;
    QStringList limits;
    QStringList frames;
    const auto limit = [&](const QString &what, std::optional<double> tolerance) {
        const auto t = tolerance ? dx::rotationLimit(radius, *rate, *tolerance) : std::nullopt;
        if (!t)
            return;
        limits << what + QStringLiteral(" (") + figure(*tolerance) + QStringLiteral("\") in ")
                + seconds(*t);
        if (m_fps->value() > 0)
            frames << count(*t * m_fps->value());
    };
    limit(QStringLiteral("a pixel"), s.pixelScale);
    limit(QStringLiteral("the Dawes limit"), s.dawes);
    if (limits.isEmpty()) {
        say(m_rotation, planet + QStringLiteral("'s rotation limit: ") + s.gap);
        return;
    }
    QString text = planet + QStringLiteral(" turns a point at its disc's centre by ")
        + limits.join(QStringLiteral(" and by ")) + QStringLiteral(" (radius ") + figure(radius)
        + QStringLiteral("\" tonight, the IAU's rate")
        + (s.body == sky::Body::Mars ? QString() : QStringLiteral(", System III"))
        + QStringLiteral(")");
    if (!frames.isEmpty())
        text += QStringLiteral("; at ") + figure(m_fps->value()) + QStringLiteral(" fps: ")
            + frames.join(QStringLiteral(" and ")) + QStringLiteral(" frames");
    say(m_rotation, text);
}

std::optional<sensornoise::Record> FrameExposure::noiseFacts()
{
    const QString &camera = m_scene->camera;
    const auto recorded = m_records.constFind(camera);
    const bool hasRecord = recorded != m_records.cend();
    m_typed->setVisible(!camera.isEmpty() && !hasRecord);
    if (camera.isEmpty()) {
        say(m_camera, QStringLiteral("Noise facts: choose a camera"));
        return std::nullopt;
    }
    if (hasRecord)
        return *recorded;
    QStringList typed;
    for (const QLineEdit *box : m_typedFacts)
        typed << box->text();
    if (typed.join(QString()).trimmed().isEmpty()) {
        say(m_camera,
            QStringLiteral("No noise facts for ") + camera + QStringLiteral(" in ")
                + QLatin1String(noiseFile)
                + QStringLiteral(": type its read noise, quantum efficiency, full well and "
                                 "dark current"));
        return std::nullopt;
    }
    // Read as a record of the file would be, with the file's words for what does not read.
    QStringList record { camera };
    for (const QString &fact : typed)
        record << factLine(fact);
    record << (m_typedColour->isChecked() ? QStringLiteral("colour") : QStringLiteral("mono"));
    const sensornoise::File read
        = sensornoise::read(record.join(QStringLiteral("\r\n")).toLocal8Bit().toStdString());
    if (read.records.empty()) {
        say(m_camera,
            QStringLiteral("The noise facts typed for ") + camera + QStringLiteral(": ")
                + QString::fromStdString(read.refusals.front().reason));
        return std::nullopt;
    }
    return read.records.front();
}

std::optional<double> FrameExposure::moonlitSky()
{
    const ExposureScene &s = *m_scene;
    // The Sun, the Moon and the planets are no faint objects that the Moon's light drowns.
    if (s.body)
        return std::nullopt;
    if (!s.when || !s.where) {
        say(m_moon, QStringLiteral("Tonight's Moon: give a place for its light on the sky"));
        return std::nullopt;
    }
    if (!s.aim) {
        say(m_moon,
            QStringLiteral("Tonight's Moon: no catalogue position of the object to work out "
                           "its light there"));
        return std::nullopt;
    }
    const std::pair<double, sky::Place> wanted { *s.when, *s.where };
    if (m_moonFor != wanted) {
        m_moonFigures = sky::figures(sky::Body::Moon, *s.when, *s.where);
        m_moonFor = wanted;
    }
    const sky::Figures &moon = m_moonFigures;
    const sky::Equatorial object
        = sky::precessed({ s.aim->rightAscension, s.aim->declination }, *s.when);
    const double altitude = sky::horizontalOf(object, *s.when, *s.where).altitude;
    const double moonAltitude = moon.horizontal->altitude;
    const QString at = QStringLiteral(" at ") + localTimeText(*s.when);
    if (moonAltitude <= 0) {
        say(m_moon, QStringLiteral("The Moon is down") + at);
        return std::nullopt;
    }
    if (altitude <= 0) {
        say(m_moon, QStringLiteral("Tonight's Moon: the object is below the horizon") + at);
        return std::nullopt;
    }
    const double separation = sky::separation(moon.position, object);
    const double brightened
        = dx::skyWithMoon(m_sqm->value(), moon.phaseAngle, separation, moonAltitude, altitude);
    say(m_moon,
        QStringLiteral("Tonight's Moon") + at + QStringLiteral(", ") + percent(moon.illuminated)
            + QStringLiteral(" lit, ") + degrees(moonAltitude) + QStringLiteral(" high and ")
            + degrees(separation) + QStringLiteral(" from the object (") + degrees(altitude)
            + QStringLiteral(" high), brightens the sky to ") + brightness(brightened)
            + QStringLiteral(" (Krisciunas & Schaefer, 0.172 mag per air mass); the figures "
                             "below take it"));
    return brightened;
}

// What the total time is worked out from.
struct FrameExposure::Figures {
    dx::Optic optic;
    dx::Filter filter;
    dx::Sensor sensor;
    double sky = 0; // mag/arcsec^2
    double readNoise = 0;
    double sub = 0;
};

void FrameExposure::work()
{
    if (!m_scene)
        return;
    // Each line and the plot change once, to what they show at the end: hiding them all first
    // would lay the view out anew at each key.
    m_said.clear();
    workPlanet();
    const auto curve = workFigures();
    for (const auto &[line, name] : textLines) {
        // The file's notes stand as they were read.
        if (line != &FrameExposure::m_noiseFile)
            showLine(this->*line, m_said.value(this->*line));
    }
    m_plot->setCurve(curve);
    m_plot->setVisible(curve.has_value());
    const QString description = m_shortest->text() + QLatin1Char('\n') + m_subNoise->text();
    if (m_plot->accessibleDescription() != description)
        m_plot->setAccessibleDescription(description);
}

void FrameExposure::say(QLabel *line, const QString &text)
{
    m_said.insert(line, text);
}

std::optional<NoiseCurve> FrameExposure::workFigures()
{
    const ExposureScene &s = *m_scene;
    const auto record = noiseFacts();
    m_gainBox->setVisible(record && record->hasGainTable);
    if (!record)
        return std::nullopt;
    const double readNoise = dx::readNoiseAt(record->readNoise, m_gain->value()).value_or(0);
    say(m_camera,
        QStringLiteral("Noise facts of ") + s.camera
            + (m_records.contains(s.camera) ? QStringLiteral(" from ") + QLatin1String(noiseFile)
                                            : QStringLiteral(" as typed"))
            + QStringLiteral(": read noise ") + figure(readNoise) + QStringLiteral(" e-")
            + (record->hasGainTable
                   ? QStringLiteral(" at gain %1 (from its table)").arg(m_gain->value())
                   : QString())
            + QStringLiteral(", QE ") + figure(record->quantumEfficiency)
            + QStringLiteral(", full well ") + figure(record->fullWell)
            + QStringLiteral(" e-, dark current ") + figure(record->darkCurrent)
            + QStringLiteral(" e-/px/s, ")
            + (record->colour ? QStringLiteral("colour: each pixel sees a third of the band")
                              : QStringLiteral("mono")));
    if (!s.gap.isEmpty()) {
        say(m_sky, QStringLiteral("No exposure figures: ") + s.gap);
        return std::nullopt;
    }
    const auto moonlit = moonlitSky();
    const double sqm = moonlit.value_or(m_sqm->value());
    const Figures f { { *s.aperture, *s.focalLength, m_obstruction->value() },
                      { m_passband->value(), m_transmission->value() / 100.0 },
                      { *s.pixelWidth, *s.pixelHeight, record->quantumEfficiency, record->fullWell,
                        record->darkCurrent, record->colour },
                      sqm,
                      readNoise,
                      0 };
    const double sky = dx::electronsPerSecond(sqm, f.optic, f.filter, f.sensor, 1);
    const double dark = record->darkCurrent;
    const double increase = m_increase->value() / 100;
    say(m_sky,
        (moonlit ? QStringLiteral("Sky with the Moon ") : QStringLiteral("Sky ")) + brightness(sqm)
            + QStringLiteral(": ") + figure(sky)
            + QStringLiteral(" e- a second on each sensor pixel through ")
            + figure(f.filter.passband) + QStringLiteral(" nm at ")
            + figure(m_transmission->value())
            + QStringLiteral(" % (the V band's zero point, a top-hat filter")
            + (f.filter.passband <= narrowband ? QStringLiteral(", the sky's continuum only)")
                                               : QStringLiteral(")")));
    const auto shortest = dx::shortestSub(readNoise, sky, dark, increase);
    if (!shortest) {
        say(m_shortest,
            QStringLiteral("No shortest sub: no sky or dark current swamps the read noise"));
        return std::nullopt;
    }
    say(m_shortest,
        QStringLiteral("Shortest sub ") + seconds(*shortest)
            + QStringLiteral(": its read noise adds ") + percent(increase)
            + QStringLiteral(" to the noise of the sky and the dark current; software "
                             "binning does not change it"));
    const std::optional<double> typed
        = m_subLength->value() > 0 ? std::optional(m_subLength->value()) : std::nullopt;
    const double sub = typed.value_or(*shortest);
    const auto fill = dx::wellFill(sky, dark, sub, record->fullWell);
    const auto longest = dx::longestSub(sky, dark, record->fullWell, wellShare);
    if (fill && longest)
        say(m_well,
            QStringLiteral("In ") + seconds(sub) + QStringLiteral(" the sky fills ")
                + percent(*fill) + QStringLiteral(" of the ") + figure(record->fullWell)
                + QStringLiteral(" e- well; the longest sub before it fills ") + percent(wellShare)
                + QStringLiteral(": ") + seconds(*longest));
    if (typed) {
        if (const auto added = dx::addedNoise(readNoise, sky, dark, *typed))
            say(m_subNoise,
                QStringLiteral("At ") + seconds(*typed) + QStringLiteral(" the read noise adds ")
                    + percent(*added) + QStringLiteral(" to the noise"));
    }
    Figures total = f;
    total.sub = sub;
    workTotal(total);
    return NoiseCurve { readNoise, sky, dark, increase, *shortest, typed };
}

void FrameExposure::workTotal(const Figures &f)
{
    const ExposureScene &s = *m_scene;
    // The Sun, the Moon and the planets are caught in short frames, not integrated.
    if (s.body)
        return;
    if (!s.object) {
        say(m_total,
            s.aim ? QStringLiteral("Total time: several catalogue objects are framed; name "
                                   "one for its surface brightness")
                  : QStringLiteral("Total time: no catalogue object gives a surface "
                                   "brightness"));
        return;
    }
    if (f.filter.passband <= narrowband) {
        say(m_total,
            QStringLiteral("Total time: none under a narrowband filter, since a surface "
                           "brightness in a broad band says nothing of an emission line's "
                           "light"));
        return;
    }
    const ObjectLight light = objectLight(*s.object);
    if (!light.brightness) {
        say(m_total, light.words);
        return;
    }
    const int b = s.binning;
    const double sky = dx::electronsPerSecond(f.sky, f.optic, f.filter, f.sensor, b);
    const double object = dx::electronsPerSecond(*light.brightness, f.optic, f.filter, f.sensor, b);
    const double dark = b * b * f.sensor.darkCurrent;
    const auto total = dx::totalTime(m_snr->value(), sky, object, dark,
                                     b * b * f.readNoise * f.readNoise, f.sub);
    if (!total) {
        say(m_total, QStringLiteral("Total time: the object gives no signal; ") + light.words);
        return;
    }
    QString text
        = QStringLiteral("For a signal-to-noise ratio of %1 per pixel at %2 x %2 binning: ")
              .arg(m_snr->value())
              .arg(b)
        + duration(*total) + QStringLiteral(", ") + count(*total / f.sub)
        + QStringLiteral(" subs of ") + seconds(f.sub);
    const double whole = *total * s.panels;
    if (s.panels > 1)
        text += QStringLiteral("; ") + count(s.panels) + QStringLiteral(" panels: ")
            + duration(whole);
    if (s.darkHours && *s.darkHours > 0) {
        const double nights = std::ceil(whole / 3600 / *s.darkHours);
        text += QStringLiteral("; ") + count(nights)
            + (nights == 1 ? QStringLiteral(" night of ") : QStringLiteral(" nights of "))
            + figure(*s.darkHours) + QStringLiteral(" h dark above 30\u00b0");
    } else if (s.darkHours) {
        text += QStringLiteral("; tonight it is never 30\u00b0 high in the dark");
    }
    say(m_total, text + QStringLiteral(" \u2014 ") + light.words);
}

} // namespace skyframe
