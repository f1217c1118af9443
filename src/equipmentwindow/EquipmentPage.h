// One tab of the equipment editor: a kind's entries in a list, and the chosen entry's fields by
// name with their units, each checked as typed with the reason beside it; for cameras, the
// camera's noise facts of sensornoise.txt under its own fields, edited as they are.
#pragma once

#include "data/equipment.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;

namespace skyframe {

class EquipmentPage : public QWidget {
    Q_OBJECT

public:
    EquipmentPage(equipment::Kind kind, QWidget *parent);

    equipment::Kind kind() const { return m_kind; }
    // The file shown, with the entry of the chosen name chosen again where it still is; nothing:
    // the file could not be read, and the page holds nothing to edit or save.
    void setFile(std::optional<equipment::DataFile> file);
    bool hasFile() const { return m_file.has_value(); }
    equipment::DataFile &file() { return *m_file; }
    const equipment::DataFile &file() const { return *m_file; }
    // The chosen entry, -1 when there is none.
    int current() const;
    void choose(int index);

    // The editing buttons, on the chosen entry; a new entry comes after it and is chosen.
    void add();
    void duplicate();
    void remove();
    void moveUp();
    void moveDown();
    // An entry added at the end, as the import adds one.
    void append(const equipment::Entry &entry);

    // Why the page cannot be saved now, after its file's name: the first changed entry's wrong
    // field or taken name; nothing when it can.
    std::optional<QString> problem() const;

    // The cameras' noise file, edited with the cameras: a record follows its camera's rename,
    // duplicate and delete. Nothing, with the failure shown in the facts' place, when it could
    // not be read; a missing file is an empty one.
    void setNoiseFile(std::optional<equipment::DataFile> noise, const QString &failure = {});
    const std::optional<equipment::DataFile> &noiseFile() const { return m_noise; }
    // The page's files with edits not yet saved, the cameras' before their noise file.
    std::vector<equipment::DataFile *> changedFiles();

    // The controls, for the window's tests: the entries, a field's box (null for a choice) and
    // the reason beside it, by the field's place in fields(kind), then for cameras the noise
    // facts' in the order of fields(Kind::Noise) after its name.
    QListWidget *list() const { return m_list; }
    QLineEdit *box(std::size_t field) const { return m_boxes.at(field); }
    QComboBox *choice(std::size_t field) const { return m_choices.at(field); }
    QLabel *reason(std::size_t field) const { return m_reasons.at(field); }

signals:
    // An entry or the choice changed: whether the page can be saved may have too.
    void edited();

private:
    void addRow(QGridLayout *grid, const QString &prefix, equipment::Field field);
    void showEntry();
    // The chosen entry's texts in the rows from `from` on.
    void showTexts(std::size_t from);
    void enableRows();
    void typed(std::size_t field);
    void showReasons();
    void fillList(int choose);
    QStringList shownTexts() const;
    QString unitLetter() const;
    // The chosen camera's noise facts can be edited: the noise file was read and the camera has
    // a name to key its record by.
    bool factsEditable() const;
    QString currentName() const;

    equipment::Kind m_kind;
    std::optional<equipment::DataFile> m_file;
    QListWidget *m_list;
    // The rows: the kind's fields, then for cameras the noise facts.
    std::vector<equipment::Field> m_fields;
    std::size_t m_entryFields; // the rows of the entry itself
    std::vector<QLabel *> m_labels;
    std::vector<QLineEdit *> m_boxes; // null where m_choices has the row's choice
    std::vector<QComboBox *> m_choices;
    std::vector<QLabel *> m_reasons;
    QLabel *m_noiseNote = nullptr;
    std::optional<equipment::DataFile> m_noise;
    QString m_noiseFailure;
    bool m_showing = false; // the boxes are being filled from the entry, not typed into
};

} // namespace skyframe
