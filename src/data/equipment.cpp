// The equipment data files as entries: fields, checks, edits, the byte-keeping writer and the
// whole-or-nothing saves.
#include "data/equipment.h"

#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/numtext.h"
#include "data/savefile.h"
#include "data/sensornoise.h"
#include "data/textfile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>

namespace skyframe::equipment {

namespace {

// Turns the bytes of a line-based data file into records of field texts and back, keeping beside
// each record the raw lines it came from. parse() cuts the bytes into slots, the edit methods
// alter slots, bytes() joins them again, and saveTogether() checks, writes and commits one or more
// files. m_original links these steps: bytes() is compared with it to see whether a write is due,
// the disk is compared with it before writing, and it is what goes back when a later commit fails.
// The tables below fix the order of an entry's texts, which is addressed by position.
constexpr Field cameraFields[] = { Field::Name, Field::PixelsAcross, Field::PixelsDown,
                                   Field::PixelWidth, Field::PixelHeight };
constexpr Field opticFields[] = { Field::Name, Field::Aperture, Field::FocalLength };
constexpr Field objectFields[] = { Field::Name, Field::SizeUnit, Field::Size };
constexpr Field noiseFields[] = { Field::Name,     Field::ReadNoise,   Field::QuantumEfficiency,
                                  Field::FullWell, Field::DarkCurrent, Field::CameraType };

// An object's size units: the letter of the size line, its name, and a whole turn of the sky in
// it, the largest size.
struct SizeUnit {
    char16_t letter;
    const char *name;
    double turn;
};

// A turn is 360 degrees, 360 x 60 = 21600 arc-minutes or 360 x 3600 = 1296000 arc-seconds.
// sizeUnits() offers the letters in the order of these rows.
constexpr SizeUnit units[] = {
    { u'd', "degrees", 360 },
    { u'm', "arc-minutes", 21600 },
    { u's', "arc-seconds", 1296000 },
};

// Matches one lower-case letter exactly: "M", "min" and the empty text of a heading all give null.
// The pointer is into the constant table, so it stays valid.
const SizeUnit *unitOf(const QString &letter)
{
    for (const SizeUnit &unit : units) {
        if (letter.size() == 1 && letter[0] == unit.letter)
            return &unit;
    }
    return nullptr;
}

// A number field's range: more than 0 and at most `most`, whole when `whole`.
struct Range {
    double most;
    bool whole;
};

// The unit letter matters only to the default case, which serves an object's size: "m" allows up
// to 21600. With an unknown letter the limit is the smallest of the three, 360. Names, units and
// noise facts do not get here, as fieldProblem() answers for them first.
Range range(Field field, const QString &unitLetter)
{
    switch (field) {
    case Field::PixelsAcross:
    case Field::PixelsDown:
        return { 1e6, true };
    case Field::PixelWidth:
    case Field::PixelHeight:
        return { 1000, false };
    case Field::Aperture:
        return { 1e5, false };
    case Field::FocalLength:
        return { 1e6, false };
    default:
        return { unitOf(unitLetter) ? unitOf(unitLetter)->turn : 360, false };
    }
}

// The view borrows the string's own buffer, so it holds only while `text` lives unchanged; do not
// keep it beyond the call that uses it.
std::u16string_view utf16(const QString &text)
{
    return { reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()) };
}

std::optional<QString> numberProblem(Field field, const QString &text, const QString &unitLetter)
{
    const std::optional<double> read = numberOf(text);
    if (!read)
        return QString::fromStdString(ConversionError(text.toStdString()).message());
    const double value = *read;
    const Range allowed = range(field, unitLetter);
    // Written as a negated comparison so that a NaN is refused too; `value <= 0` would be false
    // for it and let it through.
    if (!(value > 0))
        return QStringLiteral("must be more than 0");
    if (allowed.whole && std::floor(value) != value)
        return QStringLiteral("must be a whole number");
    // Format 'f' with no decimals words the limit as 1000000 rather than in exponent form.
    if (value > allowed.most)
        return QStringLiteral("must be at most %1").arg(allowed.most, 0, 'f', 0);
    return std::nullopt;
}

std::optional<QString> nameTextProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("a name is needed");
    // A CR inside a name would end its line at the next read and push the following fields of the
    // file one line down.
    if (name.contains(u'\r'))
        return QStringLiteral("a name cannot hold a carriage return (CR)");
    if (name.contains(u'\n'))
        return QStringLiteral("a name cannot hold a line feed (LF)");
    // parse() takes everything from the first Ctrl-Z on as the tail, so one inside a name would
    // cut off the rest of the entries.
    if (name.contains(u'\x1a'))
        return QStringLiteral("a name cannot hold a Ctrl-Z");
    if (name.startsWith(u' ') || name.endsWith(u' '))
        return QStringLiteral("a name cannot begin or end with a space");
    return std::nullopt;
}

// The lines of a record made of an entry's texts: an object's unit letter and size make one line.
QStringList lineTexts(Kind kind, const Entry &entry)
{
    if (kind != Kind::Objects)
        return entry.texts;
    // Unit "d" and size "0.5" become "d0.5", which parse() splits again after the first character.
    // A heading gives an empty line, which reads back as an empty unit and an empty size.
    return { entry.texts.value(0), entry.texts.value(1) + entry.texts.value(2) };
}

// The lists decode each line on its own in the system's encoding, a byte order mark kept as a
// character: so does the editor.
QString decoded(std::string_view bytes)
{
    QStringDecoder decoder(QStringConverter::System,
                           QStringConverter::Flag::Stateless
                               | QStringConverter::Flag::ConvertInitialBom);
    // Decoding cannot be relied on to be reversible, since bytes that are invalid in the encoding
    // do not survive it. That is why bytes() compares texts and reuses the raw line where they
    // agree.
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::string encoded(const QString &text)
{
    QStringEncoder encoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

QString inWords(const std::exception &error)
{
    if (const auto *failure = dynamic_cast<const InOutError *>(&error))
        return QString::fromLocal8Bit(failure->inWords().c_str());
    // A size too large to hold can surface as either exception, depending on where it is noticed,
    // so both get the same words.
    if (dynamic_cast<const std::bad_alloc *>(&error)
        || dynamic_cast<const std::length_error *>(&error))
        return QStringLiteral("Out of memory");
    return QString::fromStdString(std::string(errorMessage(error)));
}

// The file's bytes now, or nothing when it is not there.
std::optional<std::string> bytesOnDisk(const QString &path)
{
    try {
        return textfile::readWholeFile(QFile::encodeName(path).toStdString(), DataFile::readLimit);
    } catch (const InOutError &error) {
        // Only a missing file counts as nothing. Any other error goes on to the caller, or a file
        // that cannot be read would be loaded as an empty list.
        if (error.code() == ENOENT)
            return std::nullopt;
        throw;
    }
}

SaveResult failed(SaveStatus status, const QString &reason)
{
    return { status, reason };
}

} // namespace

QString fileName(Kind kind)
{
    switch (kind) {
    case Kind::Cameras:
        return QStringLiteral("sensordata.txt");
    case Kind::Optics:
        return QStringLiteral("optidata.txt");
    case Kind::Objects:
        return QStringLiteral("objdata.txt");
    case Kind::Noise:
        break;
    }
    return QStringLiteral("sensornoise.txt");
}

// parse() groups lines by this count and bytes() writes as many for a whole record, so it must
// agree with the number of texts lineTexts() returns.
int linesPerRecord(Kind kind)
{
    // An object's unit letter and size share a line.
    return kind == Kind::Objects ? 2 : int(fields(kind).size());
}

// The spans look into constant tables, so callers may keep them. The position of a field here is
// also the position of its text in an Entry.
std::span<const Field> fields(Kind kind)
{
    switch (kind) {
    case Kind::Cameras:
        return cameraFields;
    case Kind::Optics:
        return opticFields;
    case Kind::Objects:
        return objectFields;
    case Kind::Noise:
        break;
    }
    return noiseFields;
}

QString fieldLabel(Field field, const QString &unitLetter)
{
    switch (field) {
    case Field::Name:
        return QStringLiteral("Name");
    case Field::PixelsAcross:
        return QStringLiteral("Pixels across");
    case Field::PixelsDown:
        return QStringLiteral("Pixels down");
    case Field::PixelWidth:
        return QStringLiteral("Pixel width (µm)");
    case Field::PixelHeight:
        return QStringLiteral("Pixel height (µm)");
    case Field::Aperture:
        return QStringLiteral("Aperture (mm)");
    case Field::FocalLength:
        return QStringLiteral("Focal length (mm)");
    case Field::SizeUnit:
        return QStringLiteral("Size unit");
    case Field::ReadNoise:
        return QStringLiteral("Read noise (e-)");
    case Field::QuantumEfficiency:
        return QStringLiteral("Quantum efficiency (0-1)");
    case Field::FullWell:
        return QStringLiteral("Full well (e-)");
    case Field::DarkCurrent:
        return QStringLiteral("Dark current (e-/pixel/s)");
    case Field::CameraType:
        return QStringLiteral("Mono or colour");
    case Field::Size:
        break;
    }
    // Only the size gets this far; the other labels ignore the unit letter.
    const SizeUnit *unit = unitOf(unitLetter);
    return unit ? QStringLiteral("Size (%1)").arg(QLatin1String(unit->name))
                : QStringLiteral("Size");
}

QStringList sizeUnits()
{
    QStringList letters;
    for (const SizeUnit &unit : units)
        letters << QString(QChar(unit.letter));
    // The closing empty text is the heading's choice. It also lets fieldProblem() accept an empty
    // unit, because that check is membership of this list.
    return letters << QString();
}

QString sizeUnitName(const QString &unitLetter)
{
    const SizeUnit *unit = unitOf(unitLetter);
    if (!unit)
        return QStringLiteral("None (a heading)");
    const QString name = QLatin1String(unit->name);
    // The table's names are in lower case for use inside "Size (...)"; here "arc-minutes" becomes
    // "Arc-minutes".
    return name.left(1).toUpper() + name.mid(1);
}

Entry blankEntry(Kind kind)
{
    Entry entry;
    entry.texts.resize(qsizetype(fields(kind).size()));
    return entry;
}

std::optional<double> numberOf(const QString &text)
{
    Extended read = 0;
    // The fit is tested before the value is stored as a double: 1e400 is a well-formed number but
    // lies beyond a double's largest, about 1.8e308.
    if (!numtext::tryStrToFloat(utf16(text), read) || !fpu::fitsDouble(read))
        return std::nullopt;
    return fpu::store(read);
}

std::optional<QString> fieldProblem(Field field, const QString &text, const QString &unitLetter)
{
    switch (field) {
    case Field::Name:
        return nameTextProblem(text);
    case Field::SizeUnit:
        if (!sizeUnits().contains(text))
            return QStringLiteral("the unit must be d, m or s (degrees, arc-minutes, arc-seconds)"
                                  ", or none for a heading");
        return std::nullopt;
    case Field::Size:
        // A heading is settled here, since its empty size would fail the number check below.
        if (unitLetter.isEmpty())
            return text.isEmpty() ? std::nullopt
                                  : std::optional(QStringLiteral("a heading has no size"));
        // The list reads 20 characters of a size and no more.
        if (text.size() > 20)
            return QStringLiteral("at most 20 characters");
        // The size goes on to the number check with its unit's limit: with "m", "21601" gives
        // "must be at most 21600".
        break;
    case Field::ReadNoise:
    case Field::QuantumEfficiency:
    case Field::FullWell:
    case Field::DarkCurrent:
    case Field::CameraType: {
        // Maps a noise field to its line by distance from ReadNoise: FullWell is 2 and CameraType
        // 4. The five enumerators must stay together and in the same order as sensornoise::Line.
        const auto line = sensornoise::Line(int(field) - int(Field::ReadNoise));
        const std::optional<std::string> reason
            = sensornoise::lineProblem(line, text.toStdString());
        return reason ? std::optional(QString::fromStdString(*reason)) : std::nullopt;
    }
    default:
        break;
    }
    return numberProblem(field, text, unitLetter);
}

// Checks the fields in table order and stops at the first fault, so an object's bad unit is
// reported before its size is judged by it. A text missing from a short entry counts as empty.
std::optional<Problem> entryProblem(Kind kind, const Entry &entry)
{
    const std::span<const Field> kindFields = fields(kind);
    const QString unit = kind == Kind::Objects ? entry.texts.value(1) : QString();
    for (std::size_t i = 0; i < kindFields.size(); ++i) {
        if (std::optional<QString> reason
            = fieldProblem(kindFields[i], entry.texts.value(qsizetype(i)), unit))
            return Problem { i, *reason };
    }
    return std::nullopt;
}

bool sameName(const QString &a, const QString &b)
{
    // The comparison follows Unicode case rules and not the locale, so the answer does not change
    // with the system's language.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

DataFile DataFile::load(Kind kind, const QString &folder)
{
    const QString path = QDir(folder).filePath(fileName(kind));
    std::optional<std::string> bytes = bytesOnDisk(path);
    // A missing file and an empty one both give no bytes; the flag keeps them apart for the check
    // before a save.
    return DataFile(kind, bytes.value_or(std::string()), path, bytes.has_value());
}

DataFile::DataFile(Kind kind, std::string bytes, QString path, bool exists)
    : m_kind(kind), m_path(std::move(path)), m_original(std::move(bytes)), m_exists(exists)
{
    // parse() works from m_kind and m_original, so both must be set before it runs.
    parse();
}

// The lines by the lists' own reader, each kept with its line end, grouped into records as the
// lists group them.
void DataFile::parse()
{
    m_entries.clear();
    const std::size_t mark = m_original.find('\x1a');
    // A view into m_original, which must not change while the lines are being read. Without a
    // Ctrl-Z, `mark` is npos and the view covers the whole file.
    const std::string_view body = std::string_view(m_original).substr(0, mark);
    m_tail = mark == std::string::npos ? std::string() : m_original.substr(mark);
    // The first CR alone decides: "a\rb" gives Cr and "a\r\nb" gives CrLf. A CR that is the last
    // byte has nothing after it to tell by and leaves CrLf.
    const std::size_t firstEnd = body.find('\r');
    m_lineEnd = firstEnd != std::string_view::npos && firstEnd + 1 < body.size()
            && body[firstEnd + 1] != '\n'
        ? LineEnd::Cr
        : LineEnd::CrLf;
    const auto perRecord = std::size_t(linesPerRecord(m_kind));
    textfile::LineReader reader(body);
    while (!reader.atEnd()) {
        // A new slot is begun only when a line is there to go in it, so no slot is empty, but the
        // last may be short.
        if (m_entries.empty() || m_entries.back().lines.size() == perRecord)
            m_entries.emplace_back();
        Slot &slot = m_entries.back();
        const std::size_t start = reader.position();
        const std::string_view line = reader.readLine();
        const std::size_t end = std::min(reader.position(), body.size());
        slot.lines.emplace_back(line);
        // The line end is whatever the reader consumed beyond the text: a line of 3 bytes from 10
        // with the reader now at 15 leaves 15 - 10 - 3 = 2 bytes, a CR LF. It is empty for a last
        // line without an end.
        slot.ends.emplace_back(body.substr(start + line.size(), end - start - line.size()));
    }
    for (Slot &slot : m_entries) {
        QStringList lines;
        for (const std::string &line : slot.lines)
            lines << decoded(line);
        // Pads a short last record to full length, so that an object with only a name line still
        // has the lines[1] used below. slot.lines stays short, which lets bytes() tell the padding
        // from lines that were read.
        while (lines.size() < qsizetype(perRecord))
            lines << QString();
        QStringList texts = lines;
        if (m_kind == Kind::Objects)
            texts = { lines[0], lines[1].left(1), lines[1].mid(1) };
        slot.entry.texts = texts;
        // The baseline that touched() and bytes() compare the edited texts with.
        slot.read = slot.entry;
    }
    // The mark belongs to the slot and travels with it when entries move, so bytes() also checks
    // that the slot is still last.
    if (!m_entries.empty())
        m_entries.back().endedFile = true;
    m_changed = false;
}

const Entry &DataFile::entry(std::size_t index) const
{
    // An index past the end throws std::out_of_range here, while the editing methods ignore it.
    return m_entries.at(index).entry;
}

QStringList DataFile::names() const
{
    QStringList result;
    for (const Slot &slot : m_entries)
        result << slot.entry.texts.value(0);
    return result;
}

std::optional<std::size_t> DataFile::find(const QString &name) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (sameName(m_entries[i].entry.texts.value(0), name))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> DataFile::nameProblem(std::size_t index, const QString &name) const
{
    if (std::optional<QString> reason = nameTextProblem(name))
        return reason;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // Skipping `index` lets an entry keep its own name or change only its case; size() skips
        // none. The message quotes the other entry's spelling.
        if (i != index && sameName(m_entries[i].entry.texts.value(0), name))
            return QStringLiteral("%1 already has an entry named \"%2\"")
                .arg(fileName(m_kind), m_entries[i].entry.texts.value(0));
    }
    return std::nullopt;
}

std::optional<DataFile::EntryProblem> DataFile::firstProblem() const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // Entries as read are not checked, so a fault that was already in the file does not block
        // saving an edit elsewhere.
        if (!m_entries[i].touched())
            continue;
        const Entry &entry = m_entries[i].entry;
        if (std::optional<Problem> problem = entryProblem(m_kind, entry))
            return EntryProblem { i, *problem };
        // The name's text has passed by now, so this adds only the clash with another entry. Field
        // 0 is the name for every kind.
        if (std::optional<QString> reason = nameProblem(i, entry.texts.value(0)))
            return EntryProblem { i, Problem { 0, *reason } };
    }
    return std::nullopt;
}

Entry DataFile::normalised(Entry entry) const
{
    // Pads or cuts the texts to the kind's field count; bytes() indexes them by line without a
    // check of its own.
    entry.texts.resize(blankEntry(m_kind).texts.size());
    return entry;
}

void DataFile::change(std::size_t index, Entry entry)
{
    if (index >= m_entries.size())
        return;
    // The raw lines and the baseline stay in the slot, so bytes() can still keep each line whose
    // text did not change. Typing the old texts back makes the entry untouched again, though
    // m_changed stays set.
    m_entries[index].entry = normalised(std::move(entry));
    m_changed = true;
}

void DataFile::insert(std::size_t at, Entry entry)
{
    if (at > m_entries.size())
        return;
    Slot slot;
    // The new slot has no raw lines, which makes it fresh: it is checked before a save and every
    // line of it is encoded.
    slot.entry = normalised(std::move(entry));
    m_entries.insert(m_entries.begin() + std::ptrdiff_t(at), std::move(slot));
    m_changed = true;
}

void DataFile::duplicate(std::size_t index)
{
    if (index >= m_entries.size())
        return;
    // Taken by value, because insert() may move the entries in memory and a reference into them
    // would dangle.
    Entry copy = m_entries[index].entry;
    const QString name = copy.texts.value(0);
    copy.texts[0] = name + QStringLiteral(" (copy)");
    // With "M31 (copy)" taken, this tries "M31 (copy 2)", then "M31 (copy 3)". find() ignores
    // case, as nameProblem() does, so the name chosen is not a duplicate to that check.
    for (int n = 2; find(copy.texts[0]); ++n)
        copy.texts[0] = name + QStringLiteral(" (copy %1)").arg(n);
    insert(index + 1, std::move(copy));
}

void DataFile::remove(std::size_t index)
{
    if (index >= m_entries.size())
        return;
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(index));
    m_changed = true;
}

void DataFile::moveUp(std::size_t index)
{
    if (index == 0 || index >= m_entries.size())
        return;
    // Whole slots change places, raw lines included, so entries that only move are still written
    // from their own bytes.
    std::swap(m_entries[index - 1], m_entries[index]);
    m_changed = true;
}

void DataFile::moveDown(std::size_t index)
{
    // Moving an entry down swaps the same pair as moving the next one up. For the last entry,
    // index + 1 equals the size and moveUp() ignores it.
    moveUp(index + 1);
}

std::string DataFile::bytes() const
{
    const std::string fileEnd = m_lineEnd == LineEnd::Cr ? "\r" : "\r\n";
    const auto perRecord = std::size_t(linesPerRecord(m_kind));
    std::string out;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Slot &slot = m_entries[i];
        // The file's last record, untouched and still last, stays as it ended: without a final
        // line end, or short of lines. Any other record is whole, each line ended.
        const bool asItEnded = i + 1 == m_entries.size() && slot.endedFile && !slot.touched();
        // Both versions are compared as lines rather than fields, so a change of either an
        // object's unit or its size rewrites their shared line.
        const QStringList now = lineTexts(m_kind, slot.entry);
        const QStringList then = lineTexts(m_kind, slot.read);
        for (std::size_t line = 0; line < perRecord; ++line) {
            // False for each line of a fresh slot and for the lines a short record lacked. It must
            // be tested before then[line] and slot.lines[line], which may not exist in those
            // cases.
            const bool read = line < slot.lines.size();
            if (asItEnded && !read)
                break;
            // A line whose text is as read keeps its bytes, whatever the encoding made of them.
            out += read && now[qsizetype(line)] == then[qsizetype(line)]
                ? slot.lines[line]
                : encoded(now[qsizetype(line)]);
            // A line that had an end keeps it, even when its text is rewritten. Take "M31\r\nm190"
            // with no final line end: saved after duplicate(), the first record is no longer last
            // and its size line gains a CR LF; left alone, it gains nothing.
            const bool ended = read && !slot.ends[line].empty();
            out += ended ? slot.ends[line] : asItEnded ? std::string() : fileEnd;
        }
    }
    return out + m_tail;
}

std::optional<SaveResult> DataFile::unsaveable() const
{
    if (std::optional<EntryProblem> wrong = firstProblem()) {
        const std::span<const Field> kindFields = fields(m_kind);
        const Entry &entry = m_entries[wrong->entry].entry;
        const QString unit = m_kind == Kind::Objects ? entry.texts.value(1) : QString();
        // Entries are counted from 1 for the reader. The last three texts go in through one arg()
        // call, since in chained calls a name holding "%4" would be taken for a place marker.
        return failed(SaveStatus::Refused,
                      QStringLiteral("%1, entry %2 \"%3\": %4: %5")
                          .arg(fileName(m_kind))
                          .arg(wrong->entry + 1)
                          .arg(entry.texts.value(0),
                               fieldLabel(kindFields[wrong->problem.field], unit),
                               wrong->problem.reason));
    }
    try {
        const std::optional<std::string> now = bytesOnDisk(m_path);
        // The flag is compared as well as the bytes, so a file that was missing and now exists
        // counts as changed even when it is empty.
        if (now.has_value() != m_exists || now.value_or(std::string()) != m_original)
            return failed(
                SaveStatus::ChangedOnDisk,
                QStringLiteral("%1 has changed on disk since it was read").arg(fileName(m_kind)));
    } catch (const std::exception &error) {
        return failed(SaveStatus::Failed, readFailure(error, m_kind));
    }
    return std::nullopt;
}

void DataFile::adopt(std::string bytes)
{
    // Parsing the written bytes again renews the raw lines, line ends and baselines and clears
    // m_changed. References obtained from entry() before this are no longer valid.
    m_original = std::move(bytes);
    m_exists = true;
    parse();
}

SaveResult DataFile::save()
{
    // A named pointer gives the one-element span something to point at for the length of the call.
    DataFile *const self = this;
    return saveTogether(std::span(&self, 1));
}

SaveResult saveTogether(std::span<DataFile *const> files)
{
    // What is to be written: the files whose bytes differ from what was read; a missing file
    // that would be written empty stays missing.
    std::vector<DataFile *> changed;
    std::vector<std::string> contents;
    for (DataFile *file : files) {
        std::string bytes = file->bytes();
        // Edits that cancel out, such as a move up and back down, end here: the file is neither
        // checked nor written.
        if (bytes == file->original()) {
            file->m_changed = false;
            continue;
        }
        // This runs for each file before the first write, so a refusal leaves the disk as it was.
        if (std::optional<SaveResult> refusal = file->unsaveable())
            return *refusal;
        changed.push_back(file);
        contents.push_back(std::move(bytes));
    }
    // All are written beside the old files before any is moved into place.
    std::vector<std::unique_ptr<WholeFile>> written;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        // Each writer is kept until the commit loop below; `written`, `changed` and `contents` run
        // in parallel by index.
        written.push_back(std::make_unique<WholeFile>(changed[i]->path()));
        const std::string &bytes = contents[i];
        if (std::optional<QString> failure
            = written.back()->write(QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
            return failed(SaveStatus::Failed,
                          QStringLiteral("%1: %2").arg(fileName(changed[i]->kind()), *failure));
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (std::optional<QString> failure = written[i]->commit()) {
            // A move that fails after others succeeded: those are put back as they were read.
            for (std::size_t j = 0; j < i; ++j) {
                const DataFile &earlier = *changed[j];
                // A file this save created is removed rather than restored. If the third commit
                // fails, i is 2 and files 0 and 1 are undone.
                if (!earlier.existed())
                    QFile::remove(earlier.path());
                else
                    saveWholeFile(earlier.path(),
                                  QByteArrayView(earlier.original().data(),
                                                 qsizetype(earlier.original().size())));
            }
            return failed(SaveStatus::Failed,
                          QStringLiteral("%1: %2").arg(fileName(changed[i]->kind()), *failure));
        }
    }
    // The objects take up the new bytes only once every commit has succeeded. When a write or
    // commit fails, the files being written keep their entries and m_changed, so the edits are
    // still there for another try.
    for (std::size_t i = 0; i < changed.size(); ++i)
        changed[i]->adopt(std::move(contents[i]));
    return {};
}

namespace {

// The camera's record: the first of its name exactly, as the exposure advice reads the file.
std::optional<std::size_t> noiseRecord(const DataFile &noise, const QString &camera)
{
    for (std::size_t i = 0; i < noise.size(); ++i) {
        // The comparison is exact, unlike DataFile::find(): a record whose name differs only in
        // case is not this camera's.
        if (noise.entry(i).texts.value(0) == camera)
            return i;
    }
    return std::nullopt;
}

} // namespace

QStringList noiseFacts(const DataFile &noise, const QString &camera)
{
    const auto at = noiseRecord(noise, camera);
    // Dropping the name leaves five texts either way, since a camera without a record gets a blank
    // entry's.
    return (at ? noise.entry(*at) : blankEntry(Kind::Noise)).texts.mid(1);
}

void setNoiseFacts(DataFile &noise, const QString &camera, const QStringList &facts)
{
    const auto at = noiseRecord(noise, camera);
    // An empty list also counts as no facts. With no facts and no record, none of the branches
    // below runs and the file stays unchanged.
    const bool none = std::all_of(facts.begin(), facts.end(),
                                  [](const QString &fact) { return fact.isEmpty(); });
    if (none && at)
        noise.remove(*at);
    else if (!none && at)
        noise.change(*at, { QStringList { camera } + facts });
    else if (!none)
        noise.insert(noise.size(), { QStringList { camera } + facts });
}

void renameNoiseFacts(DataFile &noise, const QString &from, const QString &to)
{
    // An equal name is skipped because change() would mark the file as changed for nothing.
    if (const auto at = noiseRecord(noise, from); at && from != to)
        noise.change(*at, { QStringList { to } + noise.entry(*at).texts.mid(1) });
}

void copyNoiseFacts(DataFile &noise, const QString &from, const QString &to)
{
    // A camera without a record has nothing to copy, so its duplicate gets no record either.
    if (const auto at = noiseRecord(noise, from))
        noise.insert(*at + 1, { QStringList { to } + noise.entry(*at).texts.mid(1) });
}

QString readFailure(const std::exception &error, Kind kind)
{
    return QStringLiteral("%1: \"%2\"").arg(inWords(error), fileName(kind));
}

} // namespace skyframe::equipment
