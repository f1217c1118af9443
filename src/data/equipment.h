// The equipment data files as the user edits them: cameras (sensordata.txt), optics
// (optidata.txt), objects (objdata.txt) and the cameras' noise facts (sensornoise.txt), their
// fields by name and unit, the checks of a typed field, and the file as entries that are changed,
// added, duplicated, deleted and moved, then written whole or not at all. The entries are read by
// the very record rules of the lists (textfile::Records) and decoded as the lists decode them, so
// that the editor shows what the lists show; an entry the user did not touch is written back byte
// for byte. Qt Core only.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace skyframe::equipment {

// Noise: the cameras' noise facts, a record for a camera that has them, keyed by its name exactly.
enum class Kind { Cameras, Optics, Objects, Noise };

// The data file of a kind, in the working folder: "sensordata.txt", "optidata.txt",
// "objdata.txt", "sensornoise.txt".
QString fileName(Kind kind);
// The lines of one record: 5, 3, 2, 6.
int linesPerRecord(Kind kind);

// An entry's fields. An object's size line is two fields: its unit letter (s, m, d, or empty for
// a heading such as "SOLAR SYSTEM") and the size after it.
enum class Field {
    Name,
    PixelsAcross,
    PixelsDown,
    PixelWidth, // µm
    PixelHeight, // µm
    Aperture, // mm
    FocalLength, // mm
    SizeUnit, // "s", "m", "d" or ""
    Size, // in the unit of SizeUnit
    // The noise facts, in the order of the noise file's value lines.
    ReadNoise, // e-: one figure, or gain:noise pairs
    QuantumEfficiency, // 0-1
    FullWell, // e-
    DarkCurrent, // e-/pixel/s
    CameraType, // "mono" or "colour"
};

// The fields of a kind, in the order of an Entry's texts: cameras Name, PixelsAcross,
// PixelsDown, PixelWidth, PixelHeight; optics Name, Aperture, FocalLength; objects Name,
// SizeUnit, Size; noise facts Name, ReadNoise, QuantumEfficiency, FullWell, DarkCurrent,
// CameraType.
std::span<const Field> fields(Kind kind);

// A field's label with its unit: "Pixels across", "Pixel width (µm)", "Aperture (mm)",
// "Focal length (mm)", "Size unit", "Read noise (e-)", "Quantum efficiency (0-1)", "Full well
// (e-)", "Dark current (e-/pixel/s)", "Mono or colour"; the size's with the entry's unit letter:
// "Size (arc-minutes)" for "m", "Size (arc-seconds)" for "s", "Size (degrees)" for "d", "Size" for
// a heading.
QString fieldLabel(Field field, const QString &unitLetter = {});

// The unit letters an object's size may have, for a choice: "d", "m", "s", then "" (a heading,
// no size); and each one's name: "Degrees", "Arc-minutes", "Arc-seconds", "None (a heading)".
QStringList sizeUnits();
QString sizeUnitName(const QString &unitLetter);

// An entry as field texts, one per field of its kind in the order of fields(kind).
struct Entry {
    QStringList texts;
    bool operator==(const Entry &) const = default;
};

// An entry of the kind with every text empty, for the editor's Add.
Entry blankEntry(Kind kind);

// Why a field's text is refused, nothing when it is good. A number is read by the settings
// window's own number parser (a point as the decimal point), must fit its range (more than 0; a
// pixel count whole and at most 1000000; ...) and, for an object, suit its unit letter: a heading
// has no size, and a size is at most 20 characters, which is all the list reads of it. A name
// must not be empty, hold CR, LF or Ctrl-Z, or begin or end with a space; whether it is new is
// the file's check (DataFile::nameProblem). `unitLetter` is the entry's unit for the size. A
// noise fact is checked by the noise file's own reader, in its words.
std::optional<QString> fieldProblem(Field field, const QString &text,
                                    const QString &unitLetter = {});

// The value of a number field's text as the lists read it (by the settings window's parser),
// nothing when it does not read or does not fit a double.
std::optional<double> numberOf(const QString &text);

// The first wrong field of an entry and why, apart from the name's uniqueness.
struct Problem {
    std::size_t field = 0; // index into the entry's texts
    QString reason;
};
std::optional<Problem> entryProblem(Kind kind, const Entry &entry);

// Whether two names are the same to the lists' users: equal but for case.
bool sameName(const QString &a, const QString &b);

// How a save ended.
enum class SaveStatus {
    Saved,
    ChangedOnDisk, // the file is not what was read: not written; the window offers to reload
    Refused, // a field is wrong (reason: which entry and why); nothing written
    Failed, // the system refused the write (reason: its words); the old file stays as it was
};
struct SaveResult {
    SaveStatus status = SaveStatus::Saved;
    QString reason; // empty when saved
};

// The line end that new and changed lines are written with.
enum class LineEnd { CrLf, Cr };

// One data file, editable. Every entry is held with the bytes it was read from; an entry that is
// changed, added or duplicated is written anew with the file's line end, the others byte for
// byte, and whatever lies after a Ctrl-Z stays at the end.
class DataFile {
public:
    // The file `fileName(kind)` in `folder`, read the careful way (a regular file only, never
    // waiting on a pipe, at most readLimit bytes). A missing file is an empty one, created when
    // saved with an entry in it. Throws InOutError when it cannot be read; reason() words it.
    static DataFile load(Kind kind, const QString &folder);
    // The same from bytes already read; `path` is where save() writes, `exists` whether the file
    // was there (so that a file made meanwhile counts as a change on disk).
    DataFile(Kind kind, std::string bytes, QString path, bool exists = true);

    // The most bytes load() reads of a data file: 16 MB, far beyond any list a user picks from.
    static constexpr std::size_t readLimit = 16 * 1024 * 1024;

    Kind kind() const { return m_kind; }
    const QString &path() const { return m_path; }
    std::size_t size() const { return m_entries.size(); }
    const Entry &entry(std::size_t index) const;
    // The entries' names in order, as the list shows them.
    QStringList names() const;
    // The index of the entry of that name (case aside), nothing when there is none.
    std::optional<std::size_t> find(const QString &name) const;

    // The line end that written lines get: the file's first line end, CR LF when it has none. A
    // line feed alone ends no line for the lists (it is a character of the line), so a file of
    // such lines reads as one entry here too, and new lines get CR LF all the same.
    LineEnd lineEnd() const { return m_lineEnd; }

    // Why `name` cannot be the name of entry `index` (size() for a new one): fieldProblem's
    // reasons, or another entry of the file already has it (case aside).
    std::optional<QString> nameProblem(std::size_t index, const QString &name) const;
    // The first entry changed since reading whose fields are wrong, with the field and why.
    struct EntryProblem {
        std::size_t entry = 0;
        Problem problem;
    };
    std::optional<EntryProblem> firstProblem() const;

    // Editing. An index past the end is ignored; insert() at size() appends.
    void change(std::size_t index, Entry entry);
    void insert(std::size_t at, Entry entry);
    // A copy right after the entry, named "<name> (copy)" ("(copy 2)", ... when that is taken).
    void duplicate(std::size_t index);
    void remove(std::size_t index);
    void moveUp(std::size_t index);
    void moveDown(std::size_t index);

    // Whether the entries differ from what was read (an edit undone by hand still counts).
    bool changed() const { return m_changed; }
    // The file's bytes as save() writes them.
    std::string bytes() const;

    // Writes bytes() whole or not at all, after checking every changed entry and that the file
    // on disk is still what was read; then this file is what was written (changed() false).
    SaveResult save();

    // The bytes read, and whether the file was there; for a save of several files together.
    const std::string &original() const { return m_original; }
    bool existed() const { return m_exists; }

private:
    struct Slot {
        Entry entry;
        Entry read; // the texts as read, to tell a changed line from a kept one
        // The record's lines as read and each one's line end ("" for the last line of a file
        // without a final line end); empty for an entry written anew. The last record of a file
        // may have fewer lines than a record has.
        std::vector<std::string> lines;
        std::vector<std::string> ends;
        bool endedFile = false; // the file's last record as read
        bool fresh() const { return lines.empty(); }
        bool touched() const { return fresh() || entry != read; }
    };
    friend SaveResult saveTogether(std::span<DataFile *const> files);
    void parse();
    Entry normalised(Entry entry) const;
    // Why the file cannot be saved as it is: a wrong field, or the file changed on disk.
    std::optional<SaveResult> unsaveable() const;
    // After a save: the written bytes are what was read.
    void adopt(std::string bytes);

    Kind m_kind;
    QString m_path;
    std::string m_original;
    bool m_exists;
    std::vector<Slot> m_entries;
    std::string m_tail; // a Ctrl-Z and all after it
    LineEnd m_lineEnd = LineEnd::CrLf;
    bool m_changed = false;
};

// The texts of a camera's noise facts in the noise file, after the name (read noise, quantum
// efficiency, full well, dark current, "mono" or "colour"): those of the first record of that
// name exactly, as the exposure advice takes it; all empty when there is none.
QStringList noiseFacts(const DataFile &noise, const QString &camera);
// The camera's record made, changed, or removed when every text is empty.
void setNoiseFacts(DataFile &noise, const QString &camera, const QStringList &facts);
// A camera's record follows the camera: renamed, removed, copied for its duplicate.
void renameNoiseFacts(DataFile &noise, const QString &from, const QString &to);
void copyNoiseFacts(DataFile &noise, const QString &from, const QString &to);

// Saves the files together: all are written or none. Each is checked first (fields, unchanged
// on disk); the new contents are then written beside the old files and moved into place one after
// the other, and should a later move fail, the earlier files are put back as they were read.
// `reason` names the file ("sensordata.txt: No space left on device").
SaveResult saveTogether(std::span<DataFile *const> files);

// A data file's read failure in the program's words, naming the file: "File access denied:
// "sensordata.txt"".
QString readFailure(const std::exception &error, Kind kind);

} // namespace skyframe::equipment
