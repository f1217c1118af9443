// The equipment editor's window: its tabs and buttons, reading, saving, import and export.
#include "equipmentwindow/EquipmentWindow.h"

#include "equipmentwindow/EquipmentPage.h"
#include "equipmentwindow/ImportDialog.h"

#include "settingswindow/controls.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace skyframe {

namespace eq = equipment;

namespace {

// The order of the pages and tabs: m_pages, the titles in the constructor and the tab index in
// shown() all use the same positions. A new kind needs a title at the same place.
constexpr std::array<eq::Kind, 3> kinds { eq::Kind::Cameras, eq::Kind::Optics, eq::Kind::Objects };

QPushButton *button(QWidget *parent, const QString &text, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

EquipmentWindow::EquipmentWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_tabs(new QTabWidget(this)), m_problem(new QLabel(this))
{
    setObjectName(QStringLiteral("equipmentWindow"));
    setWindowTitle(QStringLiteral("Equipment"));
    m_tabs->setObjectName(QStringLiteral("equipmentTabs"));
    const QStringList titles { QStringLiteral("&Cameras"), QStringLiteral("&Optics"),
                               QStringLiteral("O&bjects") };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        m_pages[i] = new EquipmentPage(kinds[i], m_tabs);
        m_tabs->addTab(m_pages[i], titles[qsizetype(i)]);
        // Connected before the buttons exist, which works because the page's first refill ran
        // inside its own constructor and nothing changes it again until reload().
        connect(m_pages[i], &EquipmentPage::edited, this, [this] { updateButtons(); });
    }
    // Connected only after the tabs are in: adding the first tab already sends currentChanged, and
    // updateButtons would then use buttons not yet made.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { updateButtons(); });
    m_problem->setObjectName(QStringLiteral("equipmentProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);

    m_add = button(this, QStringLiteral("&Add"), "equipmentAdd");
    m_duplicate = button(this, QStringLiteral("D&uplicate"), "equipmentDuplicate");
    m_delete = button(this, QStringLiteral("&Delete"), "equipmentDelete");
    m_up = button(this, QStringLiteral("Move u&p"), "equipmentMoveUp");
    m_down = button(this, QStringLiteral("Move do&wn"), "equipmentMoveDown");
    m_save = button(this, QStringLiteral("&Save"), "equipmentSave");
    m_import = button(this, QStringLiteral("&Import..."), "equipmentImport");
    m_export = button(this, QStringLiteral("&Export..."), "equipmentExport");
    // setMenu does not take ownership of the menu, so the button is made its parent.
    auto *exportMenu = new QMenu(m_export);
    exportMenu->setObjectName(QStringLiteral("equipmentExportMenu"));
    QAction *chosen = exportMenu->addAction(QStringLiteral("The chosen optic and camera..."));
    chosen->setObjectName(QStringLiteral("equipmentExportChosen"));
    QAction *all = exportMenu->addAction(QStringLiteral("All optics and cameras..."));
    all->setObjectName(QStringLiteral("equipmentExportAll"));
    m_export->setMenu(exportMenu);
    connect(chosen, &QAction::triggered, this, [this] { chooseExport(false); });
    connect(all, &QAction::triggered, this, [this] { chooseExport(true); });
    connect(m_add, &QPushButton::clicked, this, [this] { shown().add(); });
    connect(m_duplicate, &QPushButton::clicked, this, [this] { shown().duplicate(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { shown().remove(); });
    connect(m_up, &QPushButton::clicked, this, [this] { shown().moveUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { shown().moveDown(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_import, &QPushButton::clicked, this, [this] { chooseImport(); });

    auto *editing = new QHBoxLayout;
    for (QPushButton *b : { m_add, m_duplicate, m_delete, m_up, m_down })
        editing->addWidget(b);
    editing->addStretch(1);
    auto *files = new QHBoxLayout;
    files->addWidget(m_problem, 1);
    for (QPushButton *b : { m_import, m_export, m_save })
        files->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(editing);
    layout->addLayout(files);
    resize(760, 520);
    // Has to come last, since it ends in updateButtons, which uses the buttons and the problem
    // label.
    reload();
}

// The kind must be one of `kinds`. Noise has no page, and asking for it would index past the end
// of m_pages.
EquipmentPage &EquipmentWindow::page(eq::Kind kind) const
{
    return *m_pages[std::size_t(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin())];
}

EquipmentPage &EquipmentWindow::shown() const
{
    // currentIndex() is -1 when no tab is current; the first page then stands in.
    return *m_pages[std::size_t(std::max(0, m_tabs->currentIndex()))];
}

// Reads the files again from the current directory and drops any edits the pages hold, so callers
// first make sure that there are none or that the user agrees.
void EquipmentWindow::reload()
{
    const QString folder = QDir::currentPath();
    for (EquipmentPage *p : m_pages) {
        // One try for each page: a file that cannot be read empties its own tab and is reported,
        // while the others still load.
        try {
            p->setFile(eq::DataFile::load(p->kind(), folder));
        } catch (const std::exception &error) {
            // The page is emptied before the message is shown, so old entries are not left there
            // to be edited or saved.
            p->setFile(std::nullopt);
            showError(
                QStringLiteral("%1 in %2")
                    .arg(eq::readFailure(error, p->kind()), QDir::toNativeSeparators(folder)));
        }
    }
    // The noise facts are optional: a missing file is made when a camera is given facts.
    try {
        page(eq::Kind::Cameras).setNoiseFile(eq::DataFile::load(eq::Kind::Noise, folder));
    } catch (const std::exception &error) {
        // Unlike the pages' own files, a failure here opens no message. It is shown in the note
        // above the facts, and the cameras stay editable.
        page(eq::Kind::Cameras)
            .setNoiseFile(std::nullopt,
                          QStringLiteral("The noise facts could not be read: %1")
                              .arg(eq::readFailure(error, eq::Kind::Noise)));
    }
    // Needed even though the pages send edited() while refilling, because setNoiseFile sends
    // nothing and may change what is wrong or unsaved.
    updateButtons();
}

void EquipmentWindow::bringUp()
{
    // Without unsaved edits the files are read afresh, so changes made on disk appear; with them,
    // the user's work is kept.
    if (!unsaved())
        reload();
    // Clears only the minimized bit, so a maximized window comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool EquipmentWindow::unsaved() const
{
    return std::any_of(m_pages.begin(), m_pages.end(),
                       [](EquipmentPage *p) { return !p->changedFiles().empty(); });
}

std::optional<QString> EquipmentWindow::problem() const
{
    for (const EquipmentPage *p : m_pages)
        if (const auto why = p->problem())
            return why;
    return std::nullopt;
}

// Brings the buttons and the problem line in step with the pages. The editing buttons follow the
// shown tab alone, while the problem and Save look at all tabs, because a save writes them
// together.
void EquipmentWindow::updateButtons()
{
    const EquipmentPage &p = shown();
    const int at = p.current();
    // file() may only be called when there is one, hence the test. A page without a file also
    // reports -1 as its choice, which turns off the buttons that need an entry.
    const int count = p.hasFile() ? int(p.file().size()) : 0;
    m_add->setEnabled(p.hasFile());
    m_duplicate->setEnabled(at >= 0);
    m_delete->setEnabled(at >= 0);
    m_up->setEnabled(at > 0);
    // With three entries, rows 0 and 1 can move down and row 2 cannot.
    m_down->setEnabled(at >= 0 && at + 1 < count);
    const auto why = problem();
    m_problem->setText(why.value_or(QString()));
    m_save->setEnabled(unsaved() && !why);
}

// True only when files were written. A problem, nothing to save, a refusal and a failure all
// return false, and in each of these the edits stay in the pages unless the user agrees to read
// the files again.
bool EquipmentWindow::save()
{
    // Checked here as well as in updateButtons, so a call that does not come from the button meets
    // the same condition.
    if (const auto why = problem()) {
        showError(*why);
        return false;
    }
    std::vector<eq::DataFile *> files;
    for (EquipmentPage *p : m_pages) {
        const std::vector<eq::DataFile *> changed = p->changedFiles();
        files.insert(files.end(), changed.begin(), changed.end());
    }
    if (files.empty())
        return false;
    // All changed files go in one call, so a camera rename and the noise record that follows it
    // are handed over together.
    const eq::SaveResult result = eq::saveTogether(files);
    switch (result.status) {
    case eq::SaveStatus::Saved:
        // The buttons are brought up to date before saved() goes out, so its receivers find the
        // window in its new state.
        updateButtons();
        emit saved();
        return true;
    case eq::SaveStatus::ChangedOnDisk: {
        QMessageBox question(QMessageBox::Question, windowTitle(),
                             result.reason
                                 + QStringLiteral("\n\nNothing was written. Read the files "
                                                  "again? The changes made here are then lost."),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("equipmentChangedOnDisk"));
        // Plain text keeps characters such as "<" in the reason from being read as markup.
        question.setTextFormat(Qt::PlainText);
        // Enter or Escape must not throw away the edits, so No is the default.
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() == QMessageBox::Yes)
            reload();
        return false;
    }
    case eq::SaveStatus::Refused:
    case eq::SaveStatus::Failed:
        showError(result.reason);
        return false;
    }
    return false;
}

void EquipmentWindow::chooseImport()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Import equipment"), QDir::homePath(),
        QStringLiteral("Planetarium oculars (ocular.ini *.ini);;All files (*)"));
    if (!path.isEmpty())
        importFrom(path);
}

void EquipmentWindow::importFrom(const QString &path)
{
    ocular::Import import = ocular::readFile(path);
    if (!import.failure.isEmpty()) {
        showError(import.failure);
        return;
    }
    const EquipmentPage &cameras = page(eq::Kind::Cameras);
    const EquipmentPage &optics = page(eq::Kind::Optics);
    // Both files are needed even when the import holds one kind only, as markKnown is given both
    // and file() must not be called on a page without one.
    if (!cameras.hasFile() || !optics.hasFile()) {
        showError(QStringLiteral("The cameras and the optics must be read before an import"));
        return;
    }
    // Done before the candidates are moved into the dialog, which shows them as marked.
    ocular::markKnown(import.candidates, cameras.file(), optics.file());
    ImportDialog dialog(path, std::move(import.candidates), this);
    if (dialog.exec() == QDialog::Accepted)
        addImported(dialog.ticked());
}

// Each candidate goes to the end of its kind's list as an unsaved edit; nothing reaches the disk
// before Save. A candidate's kind must be one that has a page.
void EquipmentWindow::addImported(const std::vector<ocular::Candidate> &chosen)
{
    for (const ocular::Candidate &candidate : chosen)
        page(candidate.kind).append(candidate.entry);
}

void EquipmentWindow::chooseExport(bool all)
{
    const QString path
        = QFileDialog::getSaveFileName(this, QStringLiteral("Export equipment"),
                                       QDir::home().filePath(QStringLiteral("ocular.ini")),
                                       QStringLiteral("Planetarium oculars (*.ini)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (const auto why = exportTo(path, all))
        showError(*why);
}

// Gives the reason when nothing was exported, or nothing on success, and leaves showing it to the
// caller. The entries come from the pages, so edits not yet saved are exported too.
std::optional<QString> EquipmentWindow::exportTo(const QString &path, bool all) const
{
    const auto entries = [all](const EquipmentPage &p) {
        std::vector<eq::Entry> chosen;
        if (!p.hasFile())
            return chosen;
        for (std::size_t i = 0; i < p.file().size(); ++i)
            if (all || int(i) == p.current())
                chosen.push_back(p.file().entry(i));
        return chosen;
    };
    const std::vector<eq::Entry> optics = entries(page(eq::Kind::Optics));
    const std::vector<eq::Entry> cameras = entries(page(eq::Kind::Cameras));
    if (optics.empty() && cameras.empty())
        return QStringLiteral("No optic or camera to export");
    // The whole selection is checked before anything is written, so one wrong entry stops the
    // export and leaves an existing file at the path as it was. The pairs hold pointers to avoid
    // copying the lists.
    for (const auto &[kind, list] :
         { std::pair(eq::Kind::Optics, &optics), std::pair(eq::Kind::Cameras, &cameras) })
        for (const eq::Entry &entry : *list)
            if (const auto wrong = eq::entryProblem(kind, entry))
                return QStringLiteral("%1 is not exported: %2")
                    .arg(entry.texts.value(0), wrong->reason);
    if (const auto why = ocular::writeFile(path, ocular::exportText(optics, cameras)))
        return QStringLiteral("%1 could not be written: %2")
            .arg(QDir::toNativeSeparators(path), *why);
    return std::nullopt;
}

} // namespace skyframe
