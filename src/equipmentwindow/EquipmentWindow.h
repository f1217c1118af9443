// Room equipmentwindow (src/equipmentwindow/): the equipment editor, a window of its own in which
// the cameras, optics and objects of the data files are added, changed, duplicated, deleted and
// moved, checked as typed and saved the careful way, and brought in from or written out to a
// planetarium program's ocular.ini. It may include settingswindow (for its error box), desktop,
// data and calc; it knows no other window: what follows a save is wired where both are known.
#pragma once

#include "data/equipment.h"
#include "data/ocular.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;

namespace skyframe {

class EquipmentPage;

class EquipmentWindow : public QWidget {
    Q_OBJECT

public:
    explicit EquipmentWindow(QWidget *parent = nullptr);

    // Reads the three data files and sensornoise.txt of the working folder again, each tab
    // keeping its chosen entry by name; a file that cannot be read is said and its tab holds
    // nothing to save.
    void reload();
    // Shown, no longer minimised, in front and with the keyboard; the files read again first
    // unless an edit is unsaved.
    void bringUp();

    EquipmentPage &page(equipment::Kind kind) const;
    // Whether an edit is not yet saved.
    bool unsaved() const;
    // Why Save is refused now, nothing when it is not.
    std::optional<QString> problem() const;

    // Save: every changed file written together, or none. A file changed on disk since it was
    // read is not overwritten: the user is asked whether to read the files again. True when
    // written.
    bool save();
    // Import...: the candidates of an ocular.ini in the import dialog; the ticked ones added to
    // the tabs, to be saved as any other change. A file that cannot be read is said.
    void importFrom(const QString &path);
    void addImported(const std::vector<ocular::Candidate> &chosen);
    // Export...: the chosen optic and camera, or all of them, written as an ocular.ini; nothing
    // when written, else why not.
    std::optional<QString> exportTo(const QString &path, bool all) const;

signals:
    // The data files were written: the lists that show them are to read them again.
    void saved();

private:
    void updateButtons();
    void chooseImport();
    void chooseExport(bool all);
    EquipmentPage &shown() const;

    QTabWidget *m_tabs;
    std::array<EquipmentPage *, 3> m_pages;
    QPushButton *m_add;
    QPushButton *m_duplicate;
    QPushButton *m_delete;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_save;
    QPushButton *m_import;
    QPushButton *m_export;
    QLabel *m_problem;
};

} // namespace skyframe
