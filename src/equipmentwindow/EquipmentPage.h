// One tab of the equipment editor: a kind's entries in a list, and the chosen entry's fields by
// name with their units, each checked as typed with the reason beside it.
#pragma once

#include "data/equipment.h"
#include "data/sensornoise.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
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

    // Why the page cannot be saved now: the first changed entry's wrong field or taken name;
    // nothing when it can.
    std::optional<QString> problem() const;

    // The cameras' noise facts of sensornoise.txt, shown for the chosen camera; a failure to
    // read the file is shown in their place. Nothing at all when there is no such file.
    void setNoiseFacts(std::optional<sensornoise::File> facts, const QString &failure = {});
    QString noiseText() const;

    // The controls, for the window's tests: the entries, a field's box (null for the size
    // unit's choice) and the reason beside it, by the field's place in fields(kind).
    QListWidget *list() const { return m_list; }
    QLineEdit *box(std::size_t field) const { return m_boxes.at(field); }
    QLabel *reason(std::size_t field) const { return m_reasons.at(field); }

signals:
    // An entry or the choice changed: whether the page can be saved may have too.
    void edited();

private:
    void showEntry();
    void typed(std::size_t field);
    void showReasons();
    void fillList(int choose);
    QStringList shownTexts() const;
    QString unitLetter() const;

    equipment::Kind m_kind;
    std::optional<equipment::DataFile> m_file;
    QListWidget *m_list;
    std::vector<QLabel *> m_labels;
    std::vector<QLineEdit *> m_boxes; // null for the size unit, which m_unit chooses
    QComboBox *m_unit = nullptr;
    std::vector<QLabel *> m_reasons;
    QLabel *m_noise = nullptr;
    std::optional<sensornoise::File> m_facts;
    QString m_factsFailure;
    bool m_showing = false; // the boxes are being filled from the entry, not typed into
};

} // namespace skyframe
