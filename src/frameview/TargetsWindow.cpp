// The Targets window: the table of tonight's objects and the night's worker thread.
#include "frameview/TargetsWindow.h"

#include "frameview/DeepSky.h"
#include "frameview/FrameSky.h"
#include "frameview/FrameView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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
    Asked asked { when, when ? view.sky().where() : std::nullopt, targetSetup(view) };
    if (m_asked == asked)
        return;
    m_asked = asked;
    showNight(&*state.catalogue, when.value_or(0), asked.where, asked.setup);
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
    m_worker = std::thread(
        [this, catalogue, jd, place = *where, frame = *setup, generation = m_generation] {
            auto night = std::make_shared<const sky::Tonight>(
                sky::tonight(*catalogue, jd, place, sky::wellPlaced));
            auto frames = std::make_shared<const std::vector<sky::TargetFrame>>(
                sky::targetFrames(*catalogue, frame));
            // Queued to the window's thread; dropped with the window's pending events if it goes.
            QMetaObject::invokeMethod(
                this, [this, night, frames, generation] { takeNight(night, frames, generation); },
                Qt::QueuedConnection);
        });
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
