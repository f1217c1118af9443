// The Targets window: the table of tonight's objects and the night's worker thread.
#include "frameview/TargetsWindow.h"

#include "data/keyedsettings.h"
#include "desktop/screenplace.h"
#include "frameview/DeepSky.h"
#include "frameview/FramePlacement.h"
#include "frameview/FrameSettings.h"
#include "frameview/FrameSky.h"
#include "frameview/FrameView.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace skyframe {

TargetsWindow::TargetsWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(new TargetsModel(this)), m_search(new QLineEdit(this)),
      m_status(new QLabel(this)), m_table(new QTableView(this))
{
    setObjectName(QStringLiteral("targetsWindow"));
    setWindowTitle(QStringLiteral("Targets tonight"));
    m_search->setObjectName(QStringLiteral("targetsSearch"));
    m_search->setPlaceholderText(QStringLiteral("any name the catalogue knows"));
    m_search->setMaxLength(int(sky::maxNameBytes));
    m_search->setAccessibleName(QStringLiteral("Find an object by its name"));
    connect(m_search, &QLineEdit::textChanged, this, [this] { search(); });
    m_status->setObjectName(QStringLiteral("targetsStatus"));
    m_table->setObjectName(QStringLiteral("targetsTable"));
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    // No column is sorted at first: the rows stand in the ranking.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex &index) {
        emit chosen(
            QString::fromStdString(m_catalogue->objects()[m_model->objectAt(index.row())].name));
    });
    auto *layout = new QVBoxLayout(this);
    auto *find = new QHBoxLayout;
    auto *findLabel = new QLabel(QStringLiteral("&Find"), this);
    findLabel->setBuddy(m_search);
    find->addWidget(findLabel);
    find->addWidget(m_search, 1);
    layout->addLayout(find);
    layout->addWidget(buildFilters());
    layout->addWidget(m_status);
    layout->addWidget(m_table);
}

TargetsWindow::~TargetsWindow()
{
    // The worker posts its rows to this window: it ends before the window does.
    if (m_worker.joinable())
        m_worker.join();
}

QString TargetsWindow::status() const
{
    return m_status->text();
}

void TargetsWindow::follow(const FrameView &view)
{
    const CatalogueState &state = deepSkyCatalogue();
    if (!state.catalogue) {
        m_status->setText(state.error);
        return;
    }
    const auto when = view.sky().when();
    // A refused time gives no night, as no place does.
    const Asked asked { when ? when->jd : 0, when ? view.sky().where() : std::nullopt,
                        targetSetup(view) };
    if (m_asked == asked && m_catalogue == &*state.catalogue)
        return;
    showNight(&*state.catalogue, asked.jd, asked.where, asked.setup);
}

void TargetsWindow::bringUp()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TargetsWindow::showNight(const sky::Catalogue *catalogue, double jd,
                              const std::optional<sky::Place> &where,
                              const std::optional<sky::TargetSetup> &setup)
{
    ++m_generation;
    m_asked = Asked { jd, where, setup };
    if (m_worker.joinable())
        m_worker.join();
    m_catalogue = catalogue;
    search();
    m_model->setRows(nullptr, nullptr, nullptr);
    if (!where) {
        m_status->setText(QStringLiteral("Set the place in the frame view"));
        return;
    }
    if (!catalogue || !setup) {
        m_status->setText(QStringLiteral("Choose a camera and an optic in the settings window"));
        return;
    }
    m_status->setText(QStringLiteral("Working out the night..."));
    m_worker = std::thread([this, catalogue, jd, place = *where, frame = *setup,
                            altitude = double(m_altitude->value()), generation = m_generation] {
        auto night
            = std::make_shared<const sky::Tonight>(sky::tonight(*catalogue, jd, place, altitude));
        auto frames = std::make_shared<const std::vector<sky::TargetFrame>>(
            sky::targetFrames(*catalogue, frame));
        // Queued to the window's thread; dropped with the window's pending events if it goes.
        QMetaObject::invokeMethod(
            this, [this, night, frames, generation] { takeNight(night, frames, generation); },
            Qt::QueuedConnection);
    });
}

QWidget *TargetsWindow::buildFilters()
{
    auto *filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("targetsFilters"));
    auto *row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    const auto add
        = [&](const QString &caption, QWidget *box, const char *name, const QString &spoken) {
              box->setObjectName(QLatin1String(name));
              box->setAccessibleName(spoken);
              auto *label = new QLabel(caption, filters);
              label->setBuddy(box);
              row->addWidget(label);
              row->addWidget(box);
          };
    const auto spin = [&](int low, int high, int value, const QString &suffix) {
        auto *box = new QSpinBox(filters);
        box->setRange(low, high);
        box->setValue(value);
        box->setSuffix(suffix);
        connect(box, &QSpinBox::valueChanged, this, [this] { filter(); });
        return box;
    };
    m_types = new QLineEdit(filters);
    m_types->setPlaceholderText(QStringLiteral("every type: G,PN,OCl,..."));
    connect(m_types, &QLineEdit::textChanged, this, [this] { filter(); });
    add(QStringLiteral("&Types"), m_types, "targetsTypes",
        QStringLiteral("Types, OpenNGC's codes"));
    m_fillLow = spin(0, 1000, 20, QStringLiteral(" %"));
    add(QStringLiteral("F&ill"), m_fillLow, "targetsFillLow",
        QStringLiteral("Least fill of the sensor's short side, percent"));
    m_fillHigh = spin(0, 1000, 90, QStringLiteral(" %"));
    add(QStringLiteral("t&o"), m_fillHigh, "targetsFillHigh",
        QStringLiteral("Most fill of the sensor's short side, percent"));
    m_fillWord = new QLabel(filters);
    m_fillWord->setObjectName(QStringLiteral("targetsFillWord"));
    row->addWidget(m_fillWord);
    m_panels = spin(1, 999, 1, QString());
    add(QStringLiteral("&Panels"), m_panels, "targetsPanels",
        QStringLiteral("Most panels at the best camera angle"));
    m_altitude = spin(-90, 90, int(sky::wellPlaced), QStringLiteral("\u00b0"));
    add(QStringLiteral("&Altitude"), m_altitude, "targetsAltitude",
        QStringLiteral("Least altitude, degrees"));
    // A new altitude is a new night; the other boxes filter the rows made.
    connect(m_altitude, &QSpinBox::valueChanged, this, [this] {
        if (m_asked)
            showNight(m_catalogue, m_asked->jd, m_asked->where, m_asked->setup);
    });
    m_hours = new QDoubleSpinBox(filters);
    m_hours->setRange(0, 24);
    m_hours->setDecimals(1);
    m_hours->setSingleStep(0.5);
    m_hours->setValue(2);
    m_hours->setSuffix(QStringLiteral(" h"));
    connect(m_hours, &QDoubleSpinBox::valueChanged, this, [this] { filter(); });
    add(QStringLiteral("&Hours"), m_hours, "targetsHours",
        QStringLiteral("Least hours above the altitude in the darkness"));
    row->addStretch(1);
    return filters;
}

QString TargetsWindow::fillWord() const
{
    return m_fillWord->text();
}

void TargetsWindow::filter()
{
    sky::TargetFilter f;
    for (const QString &type : m_types->text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!type.trimmed().isEmpty())
            f.types.push_back(type.trimmed().toStdString());
    const bool fillHolds = m_fillLow->value() <= m_fillHigh->value();
    m_fillWord->setText(fillHolds ? QString() : QStringLiteral("low above high: not filtered"));
    f.fillLow = fillHolds ? std::optional<double>(m_fillLow->value() / 100.0) : std::nullopt;
    f.fillHigh = fillHolds ? std::optional<double>(m_fillHigh->value() / 100.0) : std::nullopt;
    f.panels = m_panels->value();
    f.minHours = m_hours->value();
    m_model->setFilter(f);
}

void TargetsWindow::restoreSettings(const KeyedSettings &conf)
{
    const auto number = [&](std::string_view key, double fallback) {
        bool ok = false;
        const double value = QLocale::c().toDouble(conf.value(key), &ok);
        return ok ? value : fallback;
    };
    const QStringList fill = conf.value("targetsFill").split(QLatin1Char('-'));
    const auto whole = [](QSpinBox *box, double value, int fallback) {
        const bool fits = value >= box->minimum() && value <= box->maximum() && value == int(value);
        box->setValue(fits ? int(value) : fallback);
    };
    const auto fillAt = [&](int i) {
        bool ok = false;
        const double value = fill.size() == 2 ? QLocale::c().toDouble(fill[i], &ok) : 0;
        return ok ? value : -1;
    };
    m_types->setText(conf.value("targetsTypes"));
    whole(m_fillLow, fillAt(0), 20);
    whole(m_fillHigh, fillAt(1), 90);
    whole(m_panels, number("targetsPanels", 1), 1);
    whole(m_altitude, number("targetsAltitude", sky::wellPlaced), int(sky::wellPlaced));
    const double hours = number("targetsHours", 2);
    m_hours->setValue(hours >= 0 && hours <= 24 ? hours : 2);
    restoreKeptGeometry(*this, conf.value("targetsGeometry"),
                        parentWidget() ? decoration(*parentWidget()) : QMargins());
}

void TargetsWindow::keepSettings(KeyedSettings &conf) const
{
    conf.setValue(
        "targetsGeometry",
        geometryToKeep(conf.value("targetsGeometry"), pos(), size(), windowPlacesKnown()));
    conf.setValue("targetsTypes", m_types->text());
    conf.setValue("targetsFill",
                  QStringLiteral("%1-%2").arg(m_fillLow->value()).arg(m_fillHigh->value()));
    conf.setValue("targetsPanels", QString::number(m_panels->value()));
    conf.setValue("targetsAltitude", QString::number(m_altitude->value()));
    conf.setValue("targetsHours", QString::number(m_hours->value(), 'g', 3));
}

void TargetsWindow::search()
{
    const QString typed = m_search->text();
    if (typed.trimmed().isEmpty() || !m_catalogue) {
        m_model->setOnly(std::nullopt);
        return;
    }
    if (m_namesOf != m_catalogue) {
        m_names = std::make_unique<sky::NameIndex>(*m_catalogue);
        m_namesOf = m_catalogue;
    }
    m_model->setOnly(m_names->find(typed.toStdString()));
}

void TargetsWindow::takeNight(std::shared_ptr<const sky::Tonight> night,
                              std::shared_ptr<const std::vector<sky::TargetFrame>> frames,
                              int generation)
{
    if (generation != m_generation)
        return;
    m_model->setRows(m_catalogue, std::move(night), std::move(frames));
    m_status->setText(QStringLiteral("%1 objects").arg(m_model->rowCount()));
    emit nightShown();
}

} // namespace skyframe
