// One tab of the equipment editor: the list, the fields and their reasons, the noise facts.
#include "equipmentwindow/EquipmentPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace skyframe {

namespace eq = equipment;

namespace {

// The start of every control's name on a kind's page: "cameraName", "opticAperture".
QString kindWord(eq::Kind kind)
{
    switch (kind) {
    case eq::Kind::Cameras:
        return QStringLiteral("camera");
    case eq::Kind::Optics:
        return QStringLiteral("optic");
    case eq::Kind::Objects:
        return QStringLiteral("object");
    case eq::Kind::Noise: // no page of its own: its rows are on the cameras'
        break;
    }
    return {};
}

QString fieldWord(eq::Field field)
{
    switch (field) {
    case eq::Field::Name:
        return QStringLiteral("Name");
    case eq::Field::PixelsAcross:
        return QStringLiteral("PixelsAcross");
    case eq::Field::PixelsDown:
        return QStringLiteral("PixelsDown");
    case eq::Field::PixelWidth:
        return QStringLiteral("PixelWidth");
    case eq::Field::PixelHeight:
        return QStringLiteral("PixelHeight");
    case eq::Field::Aperture:
        return QStringLiteral("Aperture");
    case eq::Field::FocalLength:
        return QStringLiteral("FocalLength");
    case eq::Field::SizeUnit:
        return QStringLiteral("SizeUnit");
    case eq::Field::Size:
        return QStringLiteral("Size");
    case eq::Field::ReadNoise:
        return QStringLiteral("ReadNoise");
    case eq::Field::QuantumEfficiency:
        return QStringLiteral("QuantumEfficiency");
    case eq::Field::FullWell:
        return QStringLiteral("FullWell");
    case eq::Field::DarkCurrent:
        return QStringLiteral("DarkCurrent");
    // The prefix already says "camera", so the control becomes "cameraType" and not
    // "cameraCameraType".
    case eq::Field::CameraType:
        return QStringLiteral("Type");
    }
    return {};
}

// A field chosen rather than typed: its texts and each one's name; nothing for a typed one.
std::vector<std::pair<QString, QString>> choices(eq::Field field)
{
    // First the text as the file holds it, then the name shown to the user. An empty result is
    // what makes addRow build a line edit instead of a combo box.
    std::vector<std::pair<QString, QString>> items;
    if (field == eq::Field::SizeUnit) {
        for (const QString &letter : eq::sizeUnits())
            items.emplace_back(letter, eq::sizeUnitName(letter));
    } else if (field == eq::Field::CameraType) {
        // Not given: with the other facts empty, the camera has no record.
        items = { { QString(), QStringLiteral("Not given") },
                  { QStringLiteral("mono"), QStringLiteral("Mono") },
                  { QStringLiteral("colour"), QStringLiteral("Colour") } };
    }
    return items;
}

} // namespace

EquipmentPage::EquipmentPage(eq::Kind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_list(new QListWidget(this))
{
    const QString prefix = kindWord(kind);
    setObjectName(prefix + QStringLiteral("Page"));
    m_list->setObjectName(prefix + QStringLiteral("List"));
    m_list->setAccessibleName(QStringLiteral("Entries"));
    // This also fires while fillList rebuilds the list. m_showing then stops showEntry, but
    // edited() still goes out, so a listener must cope with being called in the middle of a
    // refill.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        showEntry();
        emit edited();
    });

    auto *fieldsGrid = new QGridLayout;
    const auto kindFields = eq::fields(kind);
    m_fields.assign(kindFields.begin(), kindFields.end());
    // Taken before the noise rows join m_fields. Rows below this index belong to the entry in
    // m_file, rows from it on to the record in m_noise, and typed, enableRows and showReasons all
    // split on it.
    m_entryFields = m_fields.size();
    for (const eq::Field field : m_fields)
        addRow(fieldsGrid, prefix, field);
    if (kind == eq::Kind::Cameras) {
        // The note must exist before the noise rows are added, because addRow shifts a row down by
        // one once m_noiseNote is set. With n entry fields the note takes grid row n and the first
        // fact row n + 1.
        m_noiseNote = new QLabel(this);
        m_noiseNote->setObjectName(QStringLiteral("cameraNoiseFacts"));
        m_noiseNote->setWordWrap(true);
        m_noiseNote->setTextFormat(Qt::PlainText);
        fieldsGrid->addWidget(m_noiseNote, int(m_fields.size()), 0, 1, 3);
        // The first noise field is the record's name. It gets no row, since the camera's own name
        // is the key.
        const auto noiseFields = eq::fields(eq::Kind::Noise).subspan(1);
        m_fields.insert(m_fields.end(), noiseFields.begin(), noiseFields.end());
        for (const eq::Field field : noiseFields)
            addRow(fieldsGrid, prefix, field);
        // The first noise row has to be a typed field: for a choice, m_boxes holds null here.
        m_boxes[m_entryFields]->setPlaceholderText(
            QStringLiteral("one figure, or gain:noise pairs such as 0:3.28 100:1.46"));
    }
    fieldsGrid->setColumnStretch(2, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(fieldsGrid);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(right, 2);
    // The page starts empty and disabled until it is given a file.
    setFile(std::nullopt);
}

// A field's row: its label with the unit, its box or choice, and the reason beside it.
void EquipmentPage::addRow(QGridLayout *grid, const QString &prefix, eq::Field field)
{
    // The four control vectors grow together, one element a call, so this index finds the row's
    // label, box, choice and reason, and its field in m_fields. The constructor must therefore
    // call addRow in the order of m_fields.
    const std::size_t at = m_labels.size();
    // The noise facts' note stands above their rows.
    const int row = int(at) + (m_noiseNote ? 1 : 0);
    const QString name = prefix + fieldWord(field);
    auto *label = new QLabel(eq::fieldLabel(field), this);
    label->setObjectName(name + QStringLiteral("Label"));
    auto *reason = new QLabel(this);
    reason->setObjectName(name + QStringLiteral("Reason"));
    reason->setWordWrap(true);
    QWidget *box = nullptr;
    QComboBox *choice = nullptr;
    QLineEdit *edit = nullptr;
    if (const auto items = choices(field); !items.empty()) {
        choice = new QComboBox(this);
        // The item's data carries the file's text, which shownTexts reads back and showTexts
        // searches for; the visible name never reaches the file.
        for (const auto &[text, shown] : items)
            choice->addItem(shown, text);
        // activated, like textEdited below, is sent for the user's own actions only. Filling the
        // controls from code does not come back through typed.
        connect(choice, &QComboBox::activated, this, [this, at] { typed(at); });
        box = choice;
    } else {
        edit = new QLineEdit(this);
        connect(edit, &QLineEdit::textEdited, this, [this, at] { typed(at); });
        box = edit;
    }
    box->setObjectName(name);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(reason, row, 2);
    // Exactly one of edit and choice is set, and the other goes in as null to keep the indexes in
    // step. Code that walks the rows tests m_boxes first and falls back to m_choices.
    m_labels.push_back(label);
    m_boxes.push_back(edit);
    m_choices.push_back(choice);
    m_reasons.push_back(reason);
}

void EquipmentPage::setFile(std::optional<eq::DataFile> file)
{
    // Name and row are both copied before fillList clears the list and deletes its items.
    const QString chosen = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    const int at = m_list->currentRow();
    m_file = std::move(file);
    int choice = -1;
    if (m_file && m_file->size() > 0) {
        const auto named = m_file->find(chosen);
        // When the name is gone, the old row is kept within the new file: row 3 in a file now of
        // three entries becomes 2, and no row (-1) becomes 0. An empty or absent file leaves the
        // choice at -1.
        choice = named ? int(*named) : std::clamp(at, 0, int(m_file->size()) - 1);
    }
    fillList(choice);
    setEnabled(m_file.has_value());
}

// Rebuilds the list from m_file and chooses a row, -1 for none. Callers change m_file first, since
// the rows and reasons are read from it again here.
void EquipmentPage::fillList(int choose)
{
    // Clearing and refilling can move the current row while list and file do not match yet; the
    // flag keeps showEntry from reading entries by such a row.
    m_showing = true;
    m_list->clear();
    if (m_file)
        m_list->addItems(m_file->names());
    m_showing = false;
    m_list->setCurrentRow(choose);
    // Setting the row sends no signal when it is already current, as when the list stays empty, so
    // the fields are refreshed explicitly.
    showEntry();
}

int EquipmentPage::current() const
{
    return m_file ? m_list->currentRow() : -1;
}

void EquipmentPage::choose(int index)
{
    m_list->setCurrentRow(index);
}

QString EquipmentPage::unitLetter() const
{
    // The size unit is an object's second field.
    return m_kind == eq::Kind::Objects ? shownTexts().value(1) : QString();
}

// Reads the controls, not the entry, one text for each row in the order of m_fields. Callers rely
// on that length when they slice at m_entryFields.
QStringList EquipmentPage::shownTexts() const
{
    QStringList texts;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        texts << (m_boxes[i] ? m_boxes[i]->text() : m_choices[i]->currentData().toString());
    return texts;
}

// Reads the name from the file's entry, not from the box, so while typed is running it is still
// the old name until the change is stored.
QString EquipmentPage::currentName() const
{
    return current() >= 0 ? m_file->entry(std::size_t(current())).texts.value(0) : QString();
}

bool EquipmentPage::factsEditable() const
{
    return m_noise && !currentName().isEmpty();
}

void EquipmentPage::showEntry()
{
    if (m_showing)
        return;
    showTexts(0);
    enableRows();
    showReasons();
    if (m_noiseNote)
        m_noiseNote->setText(
            m_noise ? QStringLiteral("Noise facts of sensornoise.txt, for the exposure advice "
                                     "(all empty: none for this camera):")
                    : m_noiseFailure);
}

// Fills the rows from the stored entry and the camera's noise record, the reverse of shownTexts.
// The facts are appended straight after the entry's texts, so an entry must hold exactly
// m_entryFields texts for them to land in their own rows.
void EquipmentPage::showTexts(std::size_t from)
{
    m_showing = true;
    const int index = current();
    QStringList texts = index >= 0 ? m_file->entry(std::size_t(index)).texts : QStringList();
    if (m_noise)
        texts += eq::noiseFacts(*m_noise, currentName());
    for (std::size_t i = from; i < m_fields.size(); ++i) {
        // value() gives an empty text past the end, which clears the rows when no entry is chosen
        // or there is no noise file.
        const QString text = texts.value(qsizetype(i));
        if (m_boxes[i])
            m_boxes[i]->setText(text);
        else
            m_choices[i]->setCurrentIndex(std::max(0, m_choices[i]->findData(text.trimmed())));
    }
    m_showing = false;
}

void EquipmentPage::enableRows()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const bool enabled = current() >= 0 && (i < m_entryFields || factsEditable());
        m_labels[i]->setEnabled(enabled);
        (m_boxes[i] ? static_cast<QWidget *>(m_boxes[i]) : m_choices[i])->setEnabled(enabled);
    }
}

// Takes a user's edit of one row into the file it belongs to, then refreshes the reasons and tells
// the window. An edit that leaves the stored texts as they were stops early, without touching the
// file or sending edited().
void EquipmentPage::typed(std::size_t field)
{
    const int index = current();
    if (m_showing || index < 0)
        return;
    const QStringList texts = shownTexts();
    if (field >= m_entryFields) {
        const QStringList facts = texts.mid(qsizetype(m_entryFields));
        if (!factsEditable() || facts == eq::noiseFacts(*m_noise, currentName()))
            return;
        eq::setNoiseFacts(*m_noise, currentName(), facts);
    } else {
        eq::Entry entry { texts.first(qsizetype(m_entryFields)) };
        if (entry == m_file->entry(std::size_t(index)))
            return;
        // The old name must be read before change(), after which currentName() gives the new one
        // and the noise record could no longer be found under its former key.
        const QString was = currentName();
        m_file->change(std::size_t(index), std::move(entry));
        // Row 0 is the name, which the list and the noise file both depend on.
        if (field == 0) {
            m_list->item(index)->setText(m_boxes[0]->text());
            // The noise file keys a camera's record by its name: the record follows, and a
            // camera without one shows any record the new name already has.
            if (m_noise)
                eq::renameNoiseFacts(*m_noise, was, currentName());
            // Only the noise rows are refilled. Setting the text of the name box too would throw
            // the cursor to its end while the user is typing.
            showTexts(m_entryFields);
            // A name that was just emptied or first given changes whether the facts can be edited.
            enableRows();
        }
    }
    showReasons();
    emit edited();
}

// Checks all rows again after an edit, because one can decide another: the size is judged in the
// chosen unit, and a single fact filled in makes the other facts count.
void EquipmentPage::showReasons()
{
    const int index = current();
    const QStringList texts = shownTexts();
    // Facts all empty are no record, and nothing is wrong with them.
    const bool noFacts = std::all_of(texts.begin() + qsizetype(m_entryFields), texts.end(),
                                     [](const QString &text) { return text.isEmpty(); });
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        std::optional<QString> reason;
        if (index < 0 || (i >= m_entryFields && (noFacts || !factsEditable())))
            reason = std::nullopt;
        else if (m_fields[i] == eq::Field::Name)
            reason = m_file->nameProblem(std::size_t(index), texts[0]);
        else
            reason = eq::fieldProblem(m_fields[i], texts[qsizetype(i)], unitLetter());
        m_reasons[i]->setText(reason.value_or(QString()));
        // The size label names the unit, so it follows the unit choice.
        if (m_fields[i] == eq::Field::Size)
            m_labels[i]->setText(eq::fieldLabel(m_fields[i], unitLetter()));
    }
}

std::optional<QString> EquipmentPage::problem() const
{
    // An entry the user has not touched is written back as it was, whatever it holds.
    for (const std::optional<eq::DataFile> *file : { &m_file, &m_noise }) {
        const auto wrong = *file ? (*file)->firstProblem() : std::nullopt;
        if (!wrong)
            continue;
        // The entry's own rows come first and in the order of fields(kind), so the field number
        // indexes m_labels directly. The noise file's numbers count its name field, which has no
        // row, so its label is looked up by field instead.
        const eq::Kind kind = (*file)->kind();
        // A new entry has no name yet: its place in the list says which one it is.
        QString entry = (*file)->entry(wrong->entry).texts.value(0);
        if (entry.trimmed().isEmpty())
            entry = QStringLiteral("entry %1").arg(wrong->entry + 1);
        const QString label = kind == eq::Kind::Noise
            ? eq::fieldLabel(eq::fields(kind)[wrong->problem.field])
            : m_labels[wrong->problem.field]->text();
        // All four texts go into one arg() call, so a "%2" inside an entry's name is not taken for
        // a place marker.
        return QStringLiteral("%1: %2, %3: %4")
            .arg(eq::fileName(kind), entry, label, wrong->problem.reason);
    }
    return std::nullopt;
}

// The pointers lead into this page's own members; do not keep them across setFile or setNoiseFile.
std::vector<eq::DataFile *> EquipmentPage::changedFiles()
{
    std::vector<eq::DataFile *> files;
    for (std::optional<eq::DataFile> *file : { &m_file, &m_noise })
        if (*file && (*file)->changed())
            files.push_back(&**file);
    return files;
}

void EquipmentPage::add()
{
    if (!m_file)
        return;
    // With no entry chosen, current() is -1 and the new entry goes in at 0.
    const int at = current() + 1;
    eq::Entry entry = eq::blankEntry(m_kind);
    // A new object most likely has a size, and most sizes are in arc-minutes.
    if (m_kind == eq::Kind::Objects)
        entry.texts[1] = QStringLiteral("m");
    m_file->insert(std::size_t(at), std::move(entry));
    fillList(at);
    emit edited();
}

void EquipmentPage::duplicate()
{
    if (current() < 0)
        return;
    const int at = current();
    m_file->duplicate(std::size_t(at));
    // The list is not refilled yet, so currentName() is still the original's, while the copy
    // stands at at + 1. The record is copied under the name the copy was given.
    if (m_noise)
        eq::copyNoiseFacts(*m_noise, currentName(), m_file->entry(std::size_t(at) + 1).texts[0]);
    fillList(at + 1);
    emit edited();
}

void EquipmentPage::remove()
{
    if (current() < 0)
        return;
    const int at = current();
    // Read before the removal, after which the same row would lead to the following entry, or past
    // the end.
    const QString name = currentName();
    m_file->remove(std::size_t(at));
    // The record goes with the last camera of its name.
    if (m_noise && !m_file->names().contains(name))
        eq::setNoiseFacts(*m_noise, name, {});
    // The entry that moves up into the gap is chosen. After deleting the last of three, at is 2
    // and the size 2, so row 1 is chosen; after deleting the only one, -1.
    fillList(std::min(at, int(m_file->size()) - 1));
    emit edited();
}

void EquipmentPage::moveUp()
{
    // Covers both no choice (-1) and the first entry (0), which has nowhere to go.
    if (current() <= 0)
        return;
    const int at = current();
    m_file->moveUp(std::size_t(at));
    fillList(at - 1);
    emit edited();
}

void EquipmentPage::moveDown()
{
    if (current() < 0 || current() + 1 >= int(m_file->size()))
        return;
    const int at = current();
    m_file->moveDown(std::size_t(at));
    fillList(at + 1);
    emit edited();
}

// Chooses the appended entry and sends edited(), so a run of appends ends with the last one
// chosen.
void EquipmentPage::append(const eq::Entry &entry)
{
    if (!m_file)
        return;
    m_file->insert(m_file->size(), entry);
    fillList(int(m_file->size()) - 1);
    emit edited();
}

void EquipmentPage::setNoiseFile(std::optional<eq::DataFile> noise, const QString &failure)
{
    m_noise = std::move(noise);
    m_noiseFailure = failure;
    // Refills the facts, their enabled state and the note. No edited() is sent, so the caller
    // refreshes whatever depends on the page.
    showEntry();
}

} // namespace skyframe
