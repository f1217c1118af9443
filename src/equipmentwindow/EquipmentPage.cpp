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
    }
    return {};
}

// A number of the noise facts as the file would write it.
QString figure(double value)
{
    return QString::number(value, 'g', 6);
}

QString noiseLine(const sensornoise::Record &record)
{
    QStringList noise;
    for (const digitalexposure::GainNoise &step : record.readNoise)
        noise << (record.hasGainTable ? figure(step.gain) + QStringLiteral(": ") : QString())
                + figure(step.readNoise);
    return QStringLiteral("Read noise (e-)%1: %2\nQuantum efficiency: %3\nFull well (e-): %4\n"
                          "Dark current (e-/pixel/s): %5\n%6")
        .arg(record.hasGainTable ? QStringLiteral(" by gain") : QString(),
             noise.join(QStringLiteral(", ")), figure(record.quantumEfficiency),
             figure(record.fullWell), figure(record.darkCurrent),
             record.colour ? QStringLiteral("Colour") : QStringLiteral("Mono"));
}

} // namespace

EquipmentPage::EquipmentPage(eq::Kind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_list(new QListWidget(this))
{
    const QString prefix = kindWord(kind);
    setObjectName(prefix + QStringLiteral("Page"));
    m_list->setObjectName(prefix + QStringLiteral("List"));
    m_list->setAccessibleName(QStringLiteral("Entries"));
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        showEntry();
        emit edited();
    });

    auto *fieldsGrid = new QGridLayout;
    const auto fields = eq::fields(kind);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString name = prefix + fieldWord(fields[i]);
        auto *label = new QLabel(eq::fieldLabel(fields[i]), this);
        label->setObjectName(name + QStringLiteral("Label"));
        auto *reason = new QLabel(this);
        reason->setObjectName(name + QStringLiteral("Reason"));
        reason->setWordWrap(true);
        QWidget *box = nullptr;
        if (fields[i] == eq::Field::SizeUnit) {
            m_unit = new QComboBox(this);
            for (const QString &letter : eq::sizeUnits())
                m_unit->addItem(eq::sizeUnitName(letter), letter);
            connect(m_unit, &QComboBox::activated, this, [this, i] { typed(i); });
            m_boxes.push_back(nullptr);
            box = m_unit;
        } else {
            auto *edit = new QLineEdit(this);
            connect(edit, &QLineEdit::textEdited, this, [this, i] { typed(i); });
            m_boxes.push_back(edit);
            box = edit;
        }
        box->setObjectName(name);
        label->setBuddy(box);
        fieldsGrid->addWidget(label, int(i), 0);
        fieldsGrid->addWidget(box, int(i), 1);
        fieldsGrid->addWidget(reason, int(i), 2);
        m_labels.push_back(label);
        m_reasons.push_back(reason);
    }
    fieldsGrid->setColumnStretch(2, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(fieldsGrid);
    if (kind == eq::Kind::Cameras) {
        m_noise = new QLabel(this);
        m_noise->setObjectName(QStringLiteral("cameraNoiseFacts"));
        m_noise->setWordWrap(true);
        m_noise->setTextFormat(Qt::PlainText);
        m_noise->hide();
        right->addWidget(m_noise);
    }
    right->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(right, 2);
    setFile(std::nullopt);
}

void EquipmentPage::setFile(std::optional<eq::DataFile> file)
{
    const QString chosen = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    const int at = m_list->currentRow();
    m_file = std::move(file);
    int choice = -1;
    if (m_file && m_file->size() > 0) {
        const auto named = m_file->find(chosen);
        choice = named ? int(*named) : std::clamp(at, 0, int(m_file->size()) - 1);
    }
    fillList(choice);
    setEnabled(m_file.has_value());
}

void EquipmentPage::fillList(int choose)
{
    m_showing = true;
    m_list->clear();
    if (m_file)
        m_list->addItems(m_file->names());
    m_showing = false;
    m_list->setCurrentRow(choose);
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
    return m_unit ? m_unit->currentData().toString() : QString();
}

QStringList EquipmentPage::shownTexts() const
{
    QStringList texts;
    for (const QLineEdit *box : m_boxes)
        texts << (box ? box->text() : unitLetter());
    return texts;
}

void EquipmentPage::showEntry()
{
    if (m_showing)
        return;
    m_showing = true;
    const int index = current();
    const QStringList texts = index >= 0 ? m_file->entry(std::size_t(index)).texts : QStringList();
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const QString text = texts.value(qsizetype(i));
        if (m_boxes[i])
            m_boxes[i]->setText(text);
        else
            m_unit->setCurrentIndex(std::max(0, m_unit->findData(text)));
        m_labels[i]->setEnabled(index >= 0);
        (m_boxes[i] ? static_cast<QWidget *>(m_boxes[i]) : m_unit)->setEnabled(index >= 0);
    }
    m_showing = false;
    showReasons();
    if (m_noise) {
        m_noise->setVisible(m_facts.has_value() || !m_factsFailure.isEmpty());
        m_noise->setText(noiseText());
    }
}

void EquipmentPage::typed(std::size_t field)
{
    const int index = current();
    if (m_showing || index < 0)
        return;
    eq::Entry entry { shownTexts() };
    if (entry == m_file->entry(std::size_t(index)))
        return;
    m_file->change(std::size_t(index), std::move(entry));
    if (field == 0)
        m_list->item(index)->setText(m_boxes[0]->text());
    showReasons();
    emit edited();
}

void EquipmentPage::showReasons()
{
    const int index = current();
    const auto fields = eq::fields(m_kind);
    const QStringList texts = shownTexts();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::optional<QString> reason;
        if (index >= 0)
            reason = fields[i] == eq::Field::Name
                ? m_file->nameProblem(std::size_t(index), texts[0])
                : eq::fieldProblem(fields[i], texts[qsizetype(i)], unitLetter());
        m_reasons[i]->setText(reason.value_or(QString()));
        if (fields[i] == eq::Field::Size)
            m_labels[i]->setText(eq::fieldLabel(fields[i], unitLetter()));
    }
}

std::optional<QString> EquipmentPage::problem() const
{
    // An entry the user has not touched is written back as it was, whatever it holds.
    if (!m_file)
        return std::nullopt;
    if (const auto wrong = m_file->firstProblem()) {
        // A new entry has no name yet: its place in the list says which one it is.
        QString entry = m_file->entry(wrong->entry).texts.value(0);
        if (entry.trimmed().isEmpty())
            entry = QStringLiteral("entry %1").arg(wrong->entry + 1);
        return QStringLiteral("%1, %2: %3")
            .arg(entry, m_labels[wrong->problem.field]->text(), wrong->problem.reason);
    }
    return std::nullopt;
}

void EquipmentPage::add()
{
    if (!m_file)
        return;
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
    fillList(at + 1);
    emit edited();
}

void EquipmentPage::remove()
{
    if (current() < 0)
        return;
    const int at = current();
    m_file->remove(std::size_t(at));
    fillList(std::min(at, int(m_file->size()) - 1));
    emit edited();
}

void EquipmentPage::moveUp()
{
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

void EquipmentPage::append(const eq::Entry &entry)
{
    if (!m_file)
        return;
    m_file->insert(m_file->size(), entry);
    fillList(int(m_file->size()) - 1);
    emit edited();
}

void EquipmentPage::setNoiseFacts(std::optional<sensornoise::File> facts, const QString &failure)
{
    m_facts = std::move(facts);
    m_factsFailure = failure;
    showEntry();
}

QString EquipmentPage::noiseText() const
{
    if (!m_factsFailure.isEmpty())
        return m_factsFailure;
    if (!m_facts || current() < 0)
        return {};
    const std::string name = m_file->entry(std::size_t(current())).texts.value(0).toStdString();
    const auto record = std::find_if(m_facts->records.begin(), m_facts->records.end(),
                                     [&](const auto &r) { return r.name == name; });
    return record == m_facts->records.end()
        ? QStringLiteral("No noise facts for this camera in sensornoise.txt.")
        : QStringLiteral("Noise facts of sensornoise.txt:\n") + noiseLine(*record);
}

} // namespace skyframe
