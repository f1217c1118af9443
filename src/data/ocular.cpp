// The Oculars plugin's ocular.ini: its telescopes and CCDs as optics and cameras, and back.
#include "data/ocular.h"

#include "calc/errors.h"
#include "data/inifile.h"
#include "data/savefile.h"
#include "data/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <map>

namespace skyframe::ocular {

namespace {

using equipment::Entry;
using equipment::Field;
using equipment::Kind;

// One telescope or CCD of the file: its keys (in lower case, as the plugin's own files have
// varied in case) and values.
struct Group {
    Kind kind;
    // Filled by groups(); a key that occurs twice in one entry keeps its last value.
    std::map<std::string, std::string> values;
};

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass
// through as they are.
std::string lowered(std::string text)
{
    for (char &c : text)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Empty text is refused, so that a bare "telescope" is not taken for a numbered group, nor a key
// such as "/name" for an array entry.
bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The kind a group name stands for ("telescope", "ccd"), and the number of an old one
// ("telescope3").
std::optional<Kind> kindOf(std::string_view name, bool numbered)
{
    for (const auto &[prefix, kind] : { std::pair { std::string_view("telescope"), Kind::Optics },
                                        std::pair { std::string_view("ccd"), Kind::Cameras } }) {
        // With `numbered`, what follows the prefix must be digits: "ccd12" passes, "ccdx" does
        // not. Without it the name must be the prefix itself. The comparison is exact, so the name
        // must already be lowered.
        if (name.starts_with(prefix)
            && (numbered ? allDigits(name.substr(prefix.size())) : name.size() == prefix.size()))
            return kind;
    }
    return std::nullopt;
}

// The telescopes and CCDs of both layouts, each in the file's order of first appearance.
std::vector<Group> groups(const std::vector<inifile::Value> &values)
{
    std::vector<Group> result;
    // Leads from an entry's kind and number to its place in `result`, so that keys scattered over
    // the file still gather in one Group.
    std::map<std::pair<Kind, std::string>, std::size_t> found;
    for (const inifile::Value &value : values) {
        const std::string group = lowered(value.group);
        std::string number;
        std::string key;
        std::optional<Kind> kind = kindOf(group, false);
        if (kind) {
            // The array layout: "0\name", which reads as "0/name".
            const std::size_t separator = value.key.find('/');
            // Keys without an index, such as "size", belong to no entry and are passed over.
            if (separator == std::string::npos || !allDigits(value.key.substr(0, separator)))
                continue;
            number = value.key.substr(0, separator);
            key = value.key.substr(separator + 1);
        } else if ((kind = kindOf(group, true))) {
            // The whole group name serves as the number, so that [telescope3] cannot run into
            // entry 3 of a [telescope] array in the same file.
            number = group;
            key = value.key;
        } else {
            continue;
        }
        // result.size() is the index that the push_back below gives a new Group. For an entry
        // already there try_emplace changes nothing, and `at` holds its old index.
        const auto [at, added] = found.try_emplace({ *kind, number }, result.size());
        if (added)
            result.push_back({ *kind, {} });
        result[at->second].values[lowered(key)] = value.value;
    }
    return result;
}

// Takes the first of the keys, in the order given, that the group has, even when its text is
// empty; no value means that none is there. The keys must be in lower case, as groups() stores
// them.
std::optional<std::string> valueOf(const Group &group, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (const auto at = group.values.find(key); at != group.values.end())
            return at->second;
    }
    return std::nullopt;
}

// A pixel size the file leaves out, from the chip's size in mm and its pixels.
std::optional<std::string> pixelFromChip(const Group &group, const char *chip,
                                         const char *resolution)
{
    const std::optional<std::string> size = valueOf(group, { chip });
    const std::optional<std::string> pixels = valueOf(group, { resolution });
    if (!size || !pixels)
        return std::nullopt;
    bool sizeRead = false;
    bool pixelsRead = false;
    const double mm = QString::fromStdString(*size).toDouble(&sizeRead);
    const double count = QString::fromStdString(*pixels).toDouble(&pixelsRead);
    // The division needs a positive pixel count; the comparison is negated so that NaN fails it
    // too.
    if (!sizeRead || !pixelsRead || !(count > 0))
        return std::nullopt;
    // From mm to µm, shared among the pixels: a chip 36 mm wide with 6000 pixels gives 36 * 1000 /
    // 6000, written as "6".
    return QString::number(mm * 1000 / count, 'g', 6).toStdString();
}

// Lines the group's texts up with the fields of its kind, then looks for a reason to refuse it:
// first a missing key, then what entryProblem() finds. A refused candidate is returned with its
// texts like any other.
Candidate candidate(const Group &group)
{
    std::vector<std::optional<std::string>> texts;
    if (group.kind == Kind::Optics) {
        texts = { valueOf(group, { "name" }), valueOf(group, { "diameter" }),
                  valueOf(group, { "focallength" }) };
    } else {
        std::optional<std::string> width = valueOf(group, { "pixel_width" });
        // The plugin's first files spelt the key "pixel_heght".
        std::optional<std::string> height = valueOf(group, { "pixel_height", "pixel_heght" });
        // The order must match equipment::fields(), since one index picks the text here and its
        // label below. A pixel size given in the file wins over the one worked out from the chip.
        texts = { valueOf(group, { "name" }), valueOf(group, { "resolutionx" }),
                  valueOf(group, { "resolutiony" }),
                  width ? width : pixelFromChip(group, "chip_width", "resolutionx"),
                  height ? height : pixelFromChip(group, "chip_height", "resolutiony") };
    }
    Candidate result;
    result.kind = group.kind;
    const std::span<const Field> fields = equipment::fields(group.kind);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A missing key goes in as empty text, which keeps the later fields at their index. Only
        // the first one missing is named in the refusal.
        result.entry.texts << QString::fromStdString(texts[i].value_or(std::string()));
        if (!texts[i] && result.refusal.isEmpty())
            result.refusal = QStringLiteral("%1: not in the file").arg(fieldLabel(fields[i]));
    }
    // Checked only when no key was missing, so that "not in the file" is not replaced by a
    // complaint about the empty text put in its place.
    if (result.refusal.isEmpty()) {
        if (std::optional<equipment::Problem> problem
            = equipment::entryProblem(group.kind, result.entry)) {
            // problem->field indexes both the texts and the fields. A name's problem is told by
            // the reason alone, a number's together with the text found in the file.
            const QString text = result.entry.texts[qsizetype(problem->field)];
            result.refusal = problem->field == 0
                ? QStringLiteral("Name: %1").arg(problem->reason)
                : QStringLiteral("%1 %2: %3")
                      .arg(fieldLabel(fields[problem->field]),
                           QString::fromStdString(quotedText(text.toStdString())), problem->reason);
        }
    }
    return result;
}

QString kindName(Kind kind)
{
    return kind == Kind::Optics ? QStringLiteral("telescope") : QStringLiteral("CCD");
}

// A number of the data files as the plugin reads it: a point as the decimal point, no spaces.
QString plainNumber(double value)
{
    // A double gives back up to 15 significant decimal digits unchanged, so 0.1 is written as
    // "0.1", without a tail of binary rounding.
    return QString::number(value, 'g', 15);
}

QString plainNumber(const QString &text)
{
    // Where numberOf() yields nothing, 0 is written, so the key still gets a number.
    return plainNumber(equipment::numberOf(text).value_or(0));
}

// A name in quotes as Qt writes a text: its quotes and backslashes escaped, a control character
// as \x and its code, and a hex digit right after one escaped too, so that it is not read as
// part of the code.
QString quotedName(const QString &name)
{
    QString out = QStringLiteral("\"");
    // Set after a \x code, since the reader takes up to four hex digits. A tab followed by "b"
    // becomes \x9\x62, as \x9b would read back as one character; the second code sets the flag
    // again for the letter after it.
    bool afterCode = false;
    for (const QChar c : name) {
        const char16_t code = c.toLower().unicode();
        const bool hex = (code >= u'0' && code <= u'9') || (code >= u'a' && code <= u'f');
        if (c == u'"' || c == u'\\') {
            out += QLatin1Char('\\') + c;
            afterCode = false;
        } else if (c.unicode() < 0x20 || (afterCode && hex)) {
            out += QStringLiteral("\\x%1").arg(c.unicode(), 0, 16);
            afterCode = true;
        } else {
            out += c;
            afterCode = false;
        }
    }
    return out + QLatin1Char('"');
}

} // namespace

Import readFile(const QString &path)
{
    const QString shown = QString::fromStdString(quotedText(path.toStdString()));
    try {
        return parse(textfile::readWholeFile(QFile::encodeName(path).toStdString(), readLimit),
                     shown);
    } catch (const InOutError &error) {
        // The reader refuses what is no regular file as access denied: said plainly here.
        const QFileInfo info(path);
        QString reason
            = QStringLiteral("%1: %2").arg(shown, QString::fromLocal8Bit(error.inWords().c_str()));
        // Tested before isFile(), because a folder is no regular file either and would be called a
        // pipe or a device. Errors that match no case here keep the system's words.
        if (error.code() == EISDIR)
            reason = QStringLiteral("%1 is a folder").arg(shown);
        else if (error.code() == EFBIG)
            reason = QStringLiteral("%1 is larger than %2 MB, which no ocular.ini is")
                         .arg(shown)
                         .arg(readLimit / (1024 * 1024));
        else if (info.exists() && !info.isFile())
            reason = QStringLiteral("%1 is no regular file (a pipe or a device)").arg(shown);
        return { {}, reason };
    }
}

Import parse(std::string_view bytes, const QString &fileName)
{
    const inifile::Text text = inifile::parse(bytes);
    // One wrong line refuses the whole file, even when entries before it were read.
    if (text.wrongLine != 0)
        return { {},
                 QStringLiteral("%1 is no INI file: line %2 is neither a [group] nor a key=value")
                     .arg(fileName)
                     .arg(text.wrongLine) };
    std::vector<Group> found = groups(text.values);
    Import result;
    // One pass for each kind puts the telescopes before the CCDs, however the file mixes them.
    for (const Kind kind : { Kind::Optics, Kind::Cameras }) {
        for (const Group &group : found) {
            if (group.kind != kind)
                continue;
            Candidate next = candidate(group);
            for (const Candidate &earlier : result.candidates) {
                // Only an earlier candidate that is not refused claims its name: when a first
                // "Refractor" lacks its diameter, a complete second one can still be accepted.
                // Testing next.refusal keeps the first reason found.
                if (next.refusal.isEmpty() && earlier.refusal.isEmpty() && earlier.kind == kind
                    && equipment::sameName(earlier.entry.texts[0], next.entry.texts[0]))
                    next.refusal
                        = QStringLiteral("the same name as a %1 above").arg(kindName(kind));
            }
            result.candidates.push_back(std::move(next));
        }
    }
    // Refused candidates count too: a file in which each entry is refused gives no failure, but
    // the candidates with their reasons.
    if (result.candidates.empty())
        result.failure = QStringLiteral("%1 holds no telescope and no CCD").arg(fileName);
    return result;
}

void markKnown(std::vector<Candidate> &candidates, const equipment::DataFile &cameras,
               const equipment::DataFile &optics)
{
    // Sets `known` either way, so this can run again after the lists have changed. value(0) yields
    // an empty name if an entry has no texts.
    for (Candidate &candidate : candidates) {
        const equipment::DataFile &file = candidate.kind == Kind::Cameras ? cameras : optics;
        candidate.known = file.find(candidate.entry.texts.value(0)).has_value();
    }
}

equipment::SaveResult add(const std::vector<Candidate> &chosen, equipment::DataFile &cameras,
                          equipment::DataFile &optics)
{
    // Looks at neither `refusal` nor `known`: the caller must have chosen, for instance by
    // isNew(). Inserting at the end keeps the candidates in their order.
    for (const Candidate &candidate : chosen) {
        equipment::DataFile &file = candidate.kind == Kind::Cameras ? cameras : optics;
        file.insert(file.size(), candidate.entry);
    }
    // Both files are handed over even when the candidates are all of one kind.
    equipment::DataFile *const files[] = { &cameras, &optics };
    return equipment::saveTogether(files);
}

// Reads each entry's texts by position: name, diameter and focal length for optics; name, pixels
// across, pixels down, pixel width and pixel height for cameras. A change in the order of the
// fields must be followed here and in candidate().
std::string exportText(const std::vector<Entry> &optics, const std::vector<Entry> &cameras)
{
    // The plugin replaces a file older than its own version with its defaults.
    QString text = QStringLiteral("[General]\noculars_version=3.1\nocular_count=0\nlens_count=0\n"
                                  "telescope_count=%1\nccd_count=%2\n")
                       .arg(optics.size())
                       .arg(cameras.size());
    // Adds one array line: line(0, "diameter", "200") appends 0\diameter=200, whose key
    // inifile::parse() reads as "0/diameter".
    auto line = [&text](std::size_t n, const char *key, const QString &value) {
        text += QStringLiteral("%1\\%2=%3\n").arg(n).arg(QLatin1String(key), value);
    };

    text += QStringLiteral("\n[telescope]\n");
    for (std::size_t n = 0; n < optics.size(); ++n) {
        const QStringList &texts = optics[n].texts;
        // The quotes matter: outside them a ";" in the name would start a comment, and blanks at
        // its ends would be lost.
        line(n, "name", quotedName(texts.value(0)));
        line(n, "diameter", plainNumber(texts.value(1)));
        line(n, "focalLength", plainNumber(texts.value(2)));
        for (const char *flag : { "hFlip", "vFlip", "equatorial" })
            line(n, flag, QStringLiteral("false"));
    }
    text += QStringLiteral("\n[ccd]\n");
    for (std::size_t n = 0; n < cameras.size(); ++n) {
        const QStringList &texts = cameras[n].texts;
        line(n, "name", quotedName(texts.value(0)));
        line(n, "resolutionX", plainNumber(texts.value(1)));
        line(n, "resolutionY", plainNumber(texts.value(2)));
        // Pixel sizes stay in µm, while the chip lines below are in mm: 6000 pixels of 6 µm give
        // 6000 * 6 / 1000 = 36, the reverse of pixelFromChip().
        line(n, "pixel_width", plainNumber(texts.value(3)));
        line(n, "pixel_height", plainNumber(texts.value(4)));
        // The chip in mm: its pixels times their size in µm.
        for (const auto &[key, pixels, size] :
             { std::tuple { "chip_width", 1, 3 }, std::tuple { "chip_height", 2, 4 } })
            line(n, key,
                 plainNumber(equipment::numberOf(texts.value(pixels)).value_or(0)
                             * equipment::numberOf(texts.value(size)).value_or(0) / 1000));
        for (const char *zero : { "chip_rot_angle", "prism_height", "prism_width", "prism_distance",
                                  "prism_pos_angle" })
            line(n, zero, QStringLiteral("0"));
        line(n, "binningX", QStringLiteral("1"));
        line(n, "binningY", QStringLiteral("1"));
        line(n, "has_oag", QStringLiteral("false"));
    }
    return text.toStdString();
}

std::optional<QString> writeFile(const QString &path, std::string_view text)
{
    // The view copies nothing and borrows `text` for the length of the call. The result is passed
    // on as it comes, a reason meaning failure.
    return saveWholeFile(path, QByteArrayView(text.data(), qsizetype(text.size())));
}

} // namespace skyframe::ocular
