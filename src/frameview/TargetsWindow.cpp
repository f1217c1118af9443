// The Targets window: the table of tonight's objects and the night's worker thread.
#include "frameview/TargetsWindow.h"

#include "data/keyedsettings.h"
#include "desktop/qnumtext.h"
#include "desktop/screenplace.h"
#include "frameview/DeepSky.h"
#include "frameview/FramePlacement.h"
#include "frameview/FrameSettings.h"
#include "frameview/FrameSky.h"
#include "frameview/FrameView.h"
#include "frameview/TargetOutline.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace skyframe {

namespace {

// A number typed with either decimal point, when it is one from low to high.
std::optional<double> numberIn(const QString &text, double low, double high)
{
    // The test is written as "not within", so a value that is not a number fails it as well.
    Extended value = 0;
    if (!numtext::tryStrToFloat(utf16(text.trimmed()), value) || !(value >= low && value <= high))
        return std::nullopt;
    return double(value);
}

// A bound typed in its box: none for an empty box, which leaves it off, and none with the word
// beside the box for a text that is no number from low to high.
std::optional<double> boundIn(const QLineEdit &box, QLabel &word, double low, double high)
{
    // The caller gets none both for an empty box and for a refused text; only the word beside the
    // box tells them apart.
    const auto value = numberIn(box.text(), low, high);
    const bool holds = value || box.text().trimmed().isEmpty();
    word.setText(holds ? QString()
                       : QStringLiteral("from %1 to %2 only: not filtered").arg(low).arg(high));
    return value;
}

// A kept bound back into its box: the number in the program's form, or the box left empty
// (off) for one it does not take.
void restoreBound(QLineEdit &box, const QString &kept, double low, double high)
{
    // The kept text may be anything, as the settings file can be edited: it must be a C-locale
    // number and lie in the range, else the box is left empty.
    bool ok = false;
    const double value = QLocale::c().toDouble(kept, &ok);
    box.setText(ok && value >= low && value <= high ? general(value, 15, 0) : QString());
}

// Written with as many digits as it takes to read the same number back. A text the box refuses is
// kept as empty, so it does not return at the next start.
QString keptBound(const QLineEdit &box, double low, double high)
{
    const auto value = numberIn(box.text(), low, high);
    return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

} // namespace

// The Qt::Window flag gives it a frame of its own although it has a parent, which still owns it.
// The filters are built last, after the model that they act on.
TargetsWindow::TargetsWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(new TargetsModel(this)), m_search(new QLineEdit(this)),
      m_status(new QLabel(this)), m_table(new QTableView(this))
{
    setObjectName(QStringLiteral("targetsWindow"));
    setWindowTitle(QStringLiteral("Targets tonight"));
    // Shown at the start as it was left, without taking the keyboard; F4 takes it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_search->setObjectName(QStringLiteral("targetsSearch"));
    m_search->setPlaceholderText(QStringLiteral("any name the catalogue knows"));
    m_search->setMaxLength(int(sky::maxNameBytes));
    m_search->setAccessibleName(QStringLiteral("Find an object by its name"));
    connect(m_search, &QLineEdit::textChanged, this, [this] { search(); });
    m_status->setObjectName(QStringLiteral("targetsStatus"));
    // The count of the rows in sight, whatever narrowed them last.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Without a night the label holds a message, such as what to choose first or that the
        // night is being worked out. A reset caused by typing in a filter must not replace that
        // with "0 objects".
        if (m_model->night())
            m_status->setText(QStringLiteral("%1 objects").arg(m_model->rowCount()));
    });
    m_table->setObjectName(QStringLiteral("targetsTable"));
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    // Each row's object on the sensor beside its designation, painted for the rows in sight.
    m_table->setItemDelegateForColumn(0, new TargetOutline(*m_model, m_table));
    // No column is sorted at first: the rows stand in the ranking.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The row is turned into the object's catalogue name, so the receiver needs to know nothing of
    // this table's order.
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

// Called again as the view changes, so it does as little as it can: the list names are taken once,
// and a new night is asked for only when the time, the place, the setup or the catalogue differs
// from the last ask.
void TargetsWindow::follow(const FrameView &view)
{
    // The object list is read at the start: its names are taken once.
    if (!m_listNames)
        setListNames(objectListNames(view.settings()));
    // Without a catalogue the ask is not recorded, so a later call that finds one goes on to
    // showNight.
    const CatalogueState &state = deepSkyCatalogue();
    if (!state.catalogue) {
        m_status->setText(state.error);
        // Said once on stderr too, for a user who started the program from a terminal.
        if (std::exchange(m_saidError, state.error) != state.error) {
            // Put into the terminal's own encoding, and flushed so that it appears at once.
            const QByteArray line = ("skyframe: " + state.error + '\n').toLocal8Bit();
            std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
            std::fflush(stderr);
        }
        return;
    }
    const auto when = view.sky().when();
    // A refused time gives no night, as no place does.
    const Asked asked { when ? when->jd : 0, when ? view.sky().where() : std::nullopt,
                        targetSetup(view) };
    // The least altitude is not part of the ask; its box calls showNight itself.
    if (!(m_asked == asked && m_catalogue == &*state.catalogue))
        showNight(&*state.catalogue, asked.jd, asked.where, asked.setup);
    // A time or a place the view refuses is said in the view's words.
    const auto *refusal = view.findChild<QLabel *>(QStringLiteral("skyRefusal"));
    // This comes after showNight on purpose: showNight has just said to set the place, and the
    // view's more exact reason replaces that. It is repeated at each call, also when the ask is
    // unchanged.
    if (!asked.where && refusal && !refusal->text().isEmpty())
        m_status->setText(refusal->text());
}

// The name index was built with the old names, so forgetting which catalogue it belongs to makes
// search build it anew.
void TargetsWindow::setListNames(sky::ListNames names)
{
    m_listNames = std::move(names);
    m_namesOf = nullptr;
    search();
}

// Only the minimised state is taken away, so a maximised window stays maximised. The activation
// has to be asked for, because the window is set to show without taking the focus.
void TargetsWindow::bringUp()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Shows the rows for one ask in three ways: cleared with a message when something is missing, left
// as they are when they already answer it, or worked out on the worker and handed to takeNight. It
// must run on the window's thread, as it changes the model and the status.
void TargetsWindow::showNight(const sky::Catalogue *catalogue, double jd,
                              const std::optional<sky::Place> &where,
                              const std::optional<sky::TargetSetup> &setup)
{
    // Raised before anything else, so that a result the last worker has already queued is out of
    // date when it arrives.
    ++m_generation;
    // From the altitude box, where and setup refer into m_asked itself. The new Asked is copied
    // from them in full before it is assigned, so they still hold the same values below.
    m_asked = Asked { jd, where, setup };
    // A running worker is waited for, not stopped. The join cannot be left out: assigning a new
    // thread to one that is still joinable ends the program.
    if (m_worker.joinable())
        m_worker.join();
    // Set before the search, whose results are indexes into this catalogue and would point at
    // other objects in another one.
    m_catalogue = catalogue;
    search();
    // The rows go first and the message follows, so that nothing of an earlier setup stays in
    // sight beside it.
    if (!where || !catalogue || !setup) {
        m_model->setRows(nullptr, nullptr, nullptr, {});
        m_status->setText(!where ? QStringLiteral("Set the place in the frame view")
                                 : QStringLiteral("Choose a camera and an optic in the settings "
                                                  "window"));
        return;
    }
    // What the rows shown hold for this ask is taken again, not worked out anew.
    const double altitude = m_altitude->value();
    // Nights and frames are indexed by catalogue object, so those made for another catalogue are
    // of no use here.
    const bool sameCatalogue = m_model->catalogue() == catalogue;
    // The two halves are checked apart: another camera with the same time and place keeps the
    // night and needs new frames only, and a new least altitude keeps the frames. An ask that
    // comes while a worker runs finds the model emptied and has both worked out.
    std::shared_ptr<const sky::Tonight> night = sameCatalogue && m_model->nightRows()
            && sky::holdsFor(*m_model->nightRows(), jd, *where, altitude)
        ? m_model->nightRows()
        : nullptr;
    std::shared_ptr<const std::vector<sky::TargetFrame>> frames
        = sameCatalogue && m_model->frameRows() && m_model->setup() == *setup ? m_model->frameRows()
                                                                              : nullptr;
    // The rows stay as they are, with no worker started and no nightShown.
    if (night && frames)
        return;
    // The model lets go of its rows here, but a half found above lives on in the local pointers
    // that the worker takes over.
    m_model->setRows(nullptr, nullptr, nullptr, {});
    m_status->setText(QStringLiteral("Working out the night..."));
    // The worker gets copies of the values it needs, so the boxes and members may change while it
    // runs. The catalogue alone is a plain pointer and must stay alive until the thread is joined.
    // The lambda is mutable because it fills in whichever half was not taken over.
    m_worker = std::thread([this, catalogue, jd, place = *where, frame = *setup, altitude,
                            night = std::move(night), frames = std::move(frames),
                            generation = m_generation]() mutable {
        if (!night)
            night = std::make_shared<const sky::Tonight>(
                sky::tonight(*catalogue, jd, place, altitude));
        if (!frames)
            frames = std::make_shared<const std::vector<sky::TargetFrame>>(
                sky::targetFrames(*catalogue, frame));
        // Queued to the window's thread; dropped with the window's pending events if it goes.
        QMetaObject::invokeMethod(
            this,
            [this, night, frames, frame, generation] {
                // Runs on the window's thread, so the model is never changed from the worker.
                takeNight(night, frames, frame, generation);
            },
            Qt::QueuedConnection);
    });
}

// The boxes get their first values before their signals are connected. Otherwise filter would run
// during the build and read boxes that do not exist yet.
QWidget *TargetsWindow::buildFilters()
{
    auto *filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("targetsFilters"));
    auto *rows = new QVBoxLayout(filters);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    rows->addLayout(row);
    // Takes row by reference: when row is set to the second layout further down, the same helper
    // fills that one.
    const auto add
        = [&](const QString &caption, QWidget *box, const char *name, const QString &spoken) {
              box->setObjectName(QLatin1String(name));
              box->setAccessibleName(spoken);
              auto *label = new QLabel(caption, filters);
              label->setBuddy(box);
              row->addWidget(label);
              row->addWidget(box);
          };
    // All spin boxes made here run filter on a change, the altitude's too, which has a second
    // connection for the night.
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
        // Before the first ask there is no night to renew; an altitude restored from the settings
        // is then simply read by the first showNight.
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
    // The sky and the Moon on a row of their own, each off while its box is empty.
    row = new QHBoxLayout;
    rows->addLayout(row);
    // The label for the refusal is handed back through the word argument and named after its box
    // with "Word" added.
    const auto bound = [&](const QString &caption, const char *name, const QString &spoken,
                           QLabel *&word) {
        auto *box = new QLineEdit(filters);
        box->setPlaceholderText(QStringLiteral("off"));
        // Room for about ten digits, so these boxes do not spread over the row.
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        connect(box, &QLineEdit::textChanged, this, [this] { filter(); });
        add(caption, box, name, spoken);
        word = new QLabel(filters);
        word->setObjectName(QLatin1String(name) + QStringLiteral("Word"));
        row->addWidget(word);
        return box;
    };
    m_sky = bound(QStringLiteral("Sk&y, mag/arcsec\u00b2"), "targetsSky",
                  QStringLiteral("The brightest sky accepted, magnitudes per square arc-second: "
                                 "objects of a fainter surface brightness are left out; empty "
                                 "for every one"),
                  m_skyWord);
    m_moon = bound(QStringLiteral("&Moon at least, \u00b0"), "targetsMoon",
                   QStringLiteral("The least distance from the Moon, degrees; empty for any"),
                   m_moonWord);
    row->addStretch(1);
    return filters;
}

QString TargetsWindow::fillWord() const
{
    return m_fillWord->text();
}

// Builds the whole filter anew from the boxes at each change, so no bound of an earlier state can
// linger. The model ranks the rows it has again; no night is worked out.
void TargetsWindow::filter()
{
    sky::TargetFilter f;
    // Spaces and empty pieces are dropped: "G, PN,," gives G and PN.
    for (const QString &type : m_types->text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!type.trimmed().isEmpty())
            f.types.push_back(type.trimmed().toStdString());
    // Limits that cross, say 95 to 90, would leave no row at all, so both are switched off and the
    // word beside them says so.
    const bool fillHolds = m_fillLow->value() <= m_fillHigh->value();
    m_fillWord->setText(fillHolds ? QString() : QStringLiteral("low above high: not filtered"));
    // The boxes count in percent and the frames in fractions: 20 becomes 0.2.
    f.fillLow = fillHolds ? std::optional<double>(m_fillLow->value() / 100.0) : std::nullopt;
    f.fillHigh = fillHolds ? std::optional<double>(m_fillHigh->value() / 100.0) : std::nullopt;
    f.panels = m_panels->value();
    f.minHours = m_hours->value();
    // Each call also sets or clears the word beside its own box.
    f.skyBrightness = boundIn(*m_sky, *m_skyWord, sky::brightestSky, sky::darkestSky);
    f.moonDistance = boundIn(*m_moon, *m_moonWord, 0, sky::farthestMoon);
    m_model->setFilter(f);
}

// Each value that is absent, unreadable or out of range falls back by itself, without touching the
// others. Setting the boxes sends their signals, so filter runs along the way and the model ends
// up with the restored filter.
void TargetsWindow::restoreSettings(const KeyedSettings &conf)
{
    const auto number = [&](std::string_view key, double fallback) {
        bool ok = false;
        const double value = QLocale::c().toDouble(conf.value(key), &ok);
        return ok ? value : fallback;
    };
    // "20-90" gives two pieces. Any other count, as from "-5-90", makes fillAt refuse both.
    const QStringList fill = conf.value("targetsFill").split(QLatin1Char('-'));
    const auto whole = [](QSpinBox *box, double value, int fallback) {
        // The range is tested before the conversion, as turning a double too large for an int into
        // one is undefined. A value such as 2.5 is refused, not rounded.
        const bool fits = value >= box->minimum() && value <= box->maximum() && value == int(value);
        box->setValue(fits ? int(value) : fallback);
    };
    const auto fillAt = [&](int i) {
        bool ok = false;
        const double value = fill.size() == 2 ? QLocale::c().toDouble(fill[i], &ok) : 0;
        // Below the fill boxes' least value of 0, so whole takes it as unfit and uses the
        // fallback.
        return ok ? value : -1;
    };
    m_types->setText(conf.value("targetsTypes"));
    whole(m_fillLow, fillAt(0), 20);
    whole(m_fillHigh, fillAt(1), 90);
    whole(m_panels, number("targetsPanels", 1), 1);
    whole(m_altitude, number("targetsAltitude", sky::wellPlaced), int(sky::wellPlaced));
    const double hours = number("targetsHours", 2);
    // Tested here because the box would otherwise pull a value such as 30 to its limit of 24
    // instead of going back to 2.
    m_hours->setValue(hours >= 0 && hours <= 24 ? hours : 2);
    restoreBound(*m_sky, conf.value("targetsSky"), sky::brightestSky, sky::darkestSky);
    restoreBound(*m_moon, conf.value("targetsMoon"), 0, sky::farthestMoon);
    if (!restoreKeptGeometry(*this, conf.value("targetsGeometry"),
                             parentWidget() ? decoration(*parentWidget()) : QMargins()))
        // The first time, room for the table's columns and a dozen rows where the screen has it;
        // the layout's own least size would show three columns and five rows.
        resize(QSize(1000, 560).boundedTo(screen()->availableGeometry().size() * 0.9));
}

// Only puts values into conf, in the forms restoreSettings reads: numbers with a decimal point
// whatever the user's locale, and the fill as low and high joined by a hyphen.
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
    // Three digits are enough for the box's range and its one decimal, as in 23.5.
    conf.setValue("targetsHours", QString::number(m_hours->value(), 'g', 3));
    conf.setValue("targetsSky", keptBound(*m_sky, sky::brightestSky, sky::darkestSky));
    conf.setValue("targetsMoon", keptBound(*m_moon, 0, sky::farthestMoon));
    // Not the same as being visible: the window may be hidden along with the frame view and still
    // count as open.
    conf.setValue("targetsOpen", m_open ? QStringLiteral("true") : QStringLiteral("false"));
}

void TargetsWindow::search()
{
    const QString typed = m_search->text();
    // A blank search gives the table back to the filter. Without a catalogue there is nothing to
    // search, and showNight calls this again once it has one.
    if (typed.trimmed().isEmpty() || !m_catalogue) {
        m_model->setOnly(std::nullopt);
        return;
    }
    const sky::ListNames *list = m_listNames ? &*m_listNames : nullptr;
    // The index is made at the first search that needs it and kept for the next keystrokes, until
    // the catalogue or the list names change.
    if (m_namesOf != m_catalogue) {
        m_names = std::make_unique<sky::NameIndex>(*m_catalogue, list);
        m_namesOf = m_catalogue;
    }
    // The result replaces the filter's choice of rows but not the order they stand in.
    m_model->setOnly(m_names->find(typed.toStdString(), list));
}

void TargetsWindow::takeNight(std::shared_ptr<const sky::Tonight> night,
                              std::shared_ptr<const std::vector<sky::TargetFrame>> frames,
                              const sky::TargetSetup &setup, int generation)
{
    // Joining the last worker does not take back a call it has queued, so a result may arrive
    // after a newer ask; its number is then behind and it is dropped.
    if (generation != m_generation)
        return;
    // m_catalogue is still the one the worker used, since showNight changes it only together with
    // the generation.
    m_model->setRows(m_catalogue, std::move(night), std::move(frames), setup);
    emit nightShown();
}

void TargetsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored,
    // and says nothing new about whether the window is open.
    if (!event->spontaneous())
        m_open = true;
}

void TargetsWindow::closeEvent(QCloseEvent *event)
{
    // Only the user closes it; hidden with the frame view it is still open.
    m_open = false;
    QWidget::closeEvent(event);
}

} // namespace skyframe
