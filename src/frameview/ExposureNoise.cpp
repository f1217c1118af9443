// The exposure advice's noise facts: sensornoise.txt read the first time the advice needs it, and
// the facts typed for a camera without a record.
#include "frameview/FrameExposure.h"

#include "calc/digitalexposure.h"
#include "desktop/qnumtext.h"
#include "frameview/DeepSky.h"
#include "frameview/FrameSettings.h"
#include "frameview/FrameSky.h"
#include "settingswindow/Optic.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>

namespace skyframe {

namespace {

namespace dx = digitalexposure;

// The file holds a few lines a camera: far more is no such file.
constexpr std::size_t maxNoiseFileBytes = 1 << 20;
// Looked up in the program's current directory, not beside the executable.
constexpr const char *noiseFile = "sensornoise.txt";
// A record is the camera's name, its four facts and its colour word, each on a line of its own.
// noiseFacts builds typed facts to the same pattern, so the two must change together.
constexpr std::size_t recordLines = 6;

// A typed fact as the noise file writes it: the program's decimal separator read as a point,
// and no character that would end its line.
QString factLine(const QString &typed)
{
    // With a comma as the separator, "1,5" becomes "1.5". A line break pasted into the middle of a
    // box becomes a space; kept, it would push the facts after it one line down in the record.
    QString line = typed.trimmed();
    line.replace(QChar(numtext::decimalSeparator()), QLatin1Char('.'));
    for (QChar &c : line) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return line;
}

} // namespace

// Fills m_records with the first record of each known camera, and gathers a note for each record
// that is refused or names no listed camera. An absent file is no error and leaves no note.
void FrameExposure::readNoiseFile()
{
    // Set before anything can fail, so that an absent or unreadable file counts as read too.
    // rereadNoiseFile clears it again.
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
        // The names offered in the camera list, against which each record is checked: the records
        // are looked up by the chosen name, so one under another name could never be found.
        QSet<QString> cameras;
        const PickList &list = *m_settings.ComboBox4;
        for (int i = 0; i < list.count(); ++i)
            cameras.insert(list.itemText(i));
        // Each record is kept or refused, in the file's order, and told in that order.
        auto kept = file.records.cbegin();
        auto refused = file.refusals.cbegin();
        // Merges the two lists back into the file's order. If the second of three records was
        // refused, number 1 takes the first kept record, 2 the refusal and 3 the other kept one.
        // Each turn moves one of the two iterators on, so the loop ends.
        for (std::size_t number = 1; kept != file.records.cend() || refused != file.refusals.cend();
             ++number) {
            // The third mark is left open here and filled with the line number in whichever branch
            // uses it.
            const QString where = QStringLiteral("%1, record %2, line %3: ")
                                      .arg(QLatin1String(noiseFile))
                                      .arg(number);
            // A refusal knows its record's number, while a kept record has only its place in the
            // count. Once no kept records are left, the remaining refusals are told whatever their
            // number, and kept is not read past its end.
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

// Forgets the records and the note and shows the scene again. The flag, the records and the note
// go together, or old records would mix with those read next.
void FrameExposure::rereadNoiseFile()
{
    m_fileRead = false;
    m_records.clear();
    m_fileNote.clear();
    showLine(m_noiseFile, m_fileNote);
    showScene();
}

// Loads the boxes from the text that keepTypedFacts stored: the four facts and the colour word,
// split at line breaks. A camera with nothing stored gets blank boxes and an unticked colour box.
void FrameExposure::showTypedFacts(const QString &camera)
{
    // Without this, showing the same camera again would put the stored text back over what is in
    // the boxes.
    if (m_typedFor == camera)
        return;
    // keepTypedFacts stores under this name, so it has to change before the boxes do.
    m_typedFor = camera;
    const QStringList facts = choiceFor(m_typedChoices, camera).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qsizetype(std::size(m_typedFacts)); ++i)
        m_typedFacts[i]->setText(i < facts.size() ? facts[i] : QString());
    m_typedColour->setChecked(facts.size() > 4 && facts[4] == QLatin1String("colour"));
}

// Stores the boxes under the camera they were loaded for, m_typedFor, and not under the scene's
// camera, which may already be another.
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

// Chooses the source of the facts: the file's record if the camera has one, else what is typed.
// The boxes for typing are shown only for a camera without a record. An empty result has always
// put its reason in the camera's line, and workFigures stops on it.
std::optional<FrameExposure::NoiseFacts> FrameExposure::noiseFacts()
{
    const QString &camera = m_scene->camera;
    const auto recorded = m_records.constFind(camera);
    const bool hasRecord = recorded != m_records.cend();
    m_typed->setVisible(!camera.isEmpty() && !hasRecord);
    // Hidden first, so that each early return leaves it hidden; withReadNoise shows it again for a
    // record with a gain table.
    m_gainBox->hide();
    if (camera.isEmpty()) {
        say(m_camera, QStringLiteral("Noise facts: choose a camera"));
        return std::nullopt;
    }
    if (hasRecord)
        return withReadNoise(*recorded, QStringLiteral(" from ") + QLatin1String(noiseFile));
    QStringList typed;
    for (const QLineEdit *box : m_typedFacts)
        typed << box->text();
    // Boxes that are all blank ask for the facts. One filled box is enough to go on, and what is
    // still lacking is then told by the reader's refusal.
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
    return withReadNoise(read.records.front(), QStringLiteral(" as typed"));
}

// The common end of both sources: takes the read noise at the gain in the box, tells the facts in
// the camera's line with their source, and hands on the record with that one read noise, so that
// later steps need not know of gains.
FrameExposure::NoiseFacts FrameExposure::withReadNoise(const sensornoise::Record &record,
                                                       const QString &source)
{
    m_gainBox->setVisible(record.hasGainTable);
    const double readNoise = dx::readNoiseAt(record.readNoise, m_gain->value()).value_or(0);
    say(m_camera,
        QStringLiteral("Noise facts of ") + m_scene->camera + source
            + QStringLiteral(": read noise ") + figure(readNoise) + QStringLiteral(" e-")
            + (record.hasGainTable
                   ? QStringLiteral(" at gain %1 (from its table)").arg(m_gain->value())
                   : QString())
            + QStringLiteral(", QE ") + figure(record.quantumEfficiency)
            + QStringLiteral(", full well ") + figure(record.fullWell)
            + QStringLiteral(" e-, dark current ") + figure(record.darkCurrent)
            + QStringLiteral(" e-/px/s, ")
            + (record.colour ? QStringLiteral("colour: each pixel sees a third of the band")
                             : QStringLiteral("mono")));
    return { record, readNoise };
}

} // namespace skyframe
