// The deep-sky catalogue's reader and its look-ups.
#include "sky/catalogue.h"

#include "calc/errors.h"
#include "data/textfile.h"
#include "sky/names.h"

#include <cerrno>
#include <charconv>
#include <cmath>

namespace skyframe::sky {

namespace {

// The surface brightness came last, after the older files' eleven fields, which still read.
constexpr std::size_t olderFieldCount = 11;
constexpr std::size_t fieldCount = 12;

// Empty is absent; anything but a whole finite number spoils the line.
bool readNumber(std::string_view text, std::optional<double> &value)
{
    if (text.empty())
        return true;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so "12x" is refused by the end check.
    // It also accepts "inf" and "nan", which the last test refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool within(const std::optional<double> &value, double low, double high)
{
    // An absent value passes, so only numbers actually given are held to a range.
    return !value || (*value >= low && *value <= high);
}

// Gives nullopt for a line with fewer than eleven or more than twelve fields, an empty name, a
// band longer than one character, or a number that is malformed or out of range. One bad field
// refuses the whole line, so no half-read object gets out.
std::optional<DeepSkyObject> readObject(std::string_view line)
{
    std::string_view fields[fieldCount];
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // Checked before the store, because a thirteenth field would be written past the array. A
        // line of exactly twelve has already left the loop at its last field.
        if (count == fieldCount)
            return std::nullopt;
        fields[count++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    // With only eleven fields, fields[11] stays an empty view, which readNumber takes as an absent
    // surface brightness.
    if (count < olderFieldCount || fields[0].empty() || fields[8].size() > 1)
        return std::nullopt;
    DeepSkyObject o;
    o.name = fields[0];
    o.type = fields[1];
    if (!readNumber(fields[2], o.rightAscension) || !readNumber(fields[3], o.declination)
        || !readNumber(fields[4], o.major) || !readNumber(fields[5], o.minor)
        || !readNumber(fields[6], o.positionAngle) || !readNumber(fields[7], o.magnitude)
        || !readNumber(fields[11], o.surfaceBrightness))
        return std::nullopt;
    // The lower bound on the axes keeps out zero and negative sizes, so framedShape can divide by
    // the major axis.
    if (!within(o.rightAscension, 0, 360) || !within(o.declination, -90, 90)
        || !within(o.major, 1e-6, 21600) || !within(o.minor, 1e-6, 21600)
        || !within(o.positionAngle, -360, 360) || !within(o.magnitude, -30, 40)
        || !within(o.surfaceBrightness, -30, 40))
        return std::nullopt;
    if (!fields[8].empty())
        o.band = fields[8].front();
    o.designations = fields[9];
    o.commonNames = fields[10];
    return o;
}

// Each comma-separated piece of a list.
template<typename Each> void forEachPiece(std::string_view list, Each each)
{
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        each(list.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
}

} // namespace

// Works in two passes: the lines are parsed first, then the names are indexed by position in
// m_objects. A refused line is counted in m_skipped and reading goes on; blank lines and "#" lines
// are not counted.
Catalogue::Catalogue(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // npos + 1 wraps to 0, which would remove nothing and repeat the last line forever, hence
        // the separate case.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        auto object = readObject(line);
        if (!object) {
            ++m_skipped;
            continue;
        }
        m_objects.push_back(std::move(*object));
    }
    // The first object to claim a name keeps it, unless a Messier object claims it after one
    // that is not: "Eagle Nebula" is M16's, not that of IC 4703 within it.
    std::vector<bool> messier(m_objects.size());
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const DeepSkyObject &o = m_objects[i];
        std::vector<std::string> names;
        const auto designate = [&](std::string_view name) {
            // A designation stays with the first object that lists it; the Messier preference
            // applies to common names only.
            for (const Designation &d : designationsIn(name)) {
                m_designations.try_emplace(d.key, i);
                // The digit must follow the M directly, so other designations that begin with M do
                // not count.
                if (d.key.size() > 1 && d.key[0] == 'M' && d.key[1] >= '0' && d.key[1] <= '9')
                    messier[i] = true;
            }
            names.push_back(commonNameKey(name));
        };
        designate(o.name);
        forEachPiece(o.designations, designate);
        forEachPiece(o.commonNames,
                     [&](std::string_view name) { names.push_back(commonNameKey(name)); });
        // Names are claimed only once all the object's designations are read, since the one that
        // sets messier[i] may come last.
        for (std::string &name : names) {
            const auto [claim, first] = m_commonNames.try_emplace(std::move(name), i);
            // If IC 4703 is object 0 and M16 object 1, both claiming one name, the entry moves
            // from 0 to 1. A second Messier object does not displace the first.
            if (!first && messier[i] && !messier[claim->second])
                claim->second = i;
        }
    }
    // Names whose key comes out empty would otherwise make an empty query find an object.
    m_commonNames.erase(std::string());
}

std::optional<std::size_t> Catalogue::withDesignation(const Key &key) const
{
    const auto found = m_designations.find(key);
    return found == m_designations.end() ? std::nullopt : std::optional(found->second);
}

// The key must be in the form commonNameKey gives, not the name as typed.
std::optional<std::size_t> Catalogue::withCommonName(const std::string &key) const
{
    const auto found = m_commonNames.find(key);
    return found == m_commonNames.end() ? std::nullopt : std::optional(found->second);
}

Catalogue readCatalogue(const std::string &path)
{
    try {
        return Catalogue(textfile::readWholeFile(path, maxCatalogueBytes));
    } catch (const InOutError &error) {
        // Only the size limit gets its own message; other errors pass on unchanged.
        if (error.code() == EFBIG)
            throw Error("larger than " + std::to_string(maxCatalogueBytes / 1024 / 1024) + " MB");
        throw;
    }
}

FramedShape framedShape(const DeepSkyObject &o, std::optional<double> size)
{
    FramedShape shape;
    if (!o.major || !o.minor || !(*o.minor < *o.major))
        return shape;
    const double ratio = *o.minor / *o.major;
    if (size) {
        const double framed = *size * 60;
        // Too far apart in either direction: a framed 30 against a major axis of 10, or of 90,
        // fails when farApart is below 3.
        if (framed > farApart * *o.major || framed * farApart < *o.major) {
            shape.kind = FramedShape::Kind::SizesApart;
            return shape;
        }
        // A long, thin object needs its angle. A rounder one, or a call without a size, goes on
        // with 0 for a missing angle.
        if (!o.positionAngle && ratio * farApart < 1) {
            shape.kind = FramedShape::Kind::NoAngle;
            return shape;
        }
    }
    shape.kind = FramedShape::Kind::Ellipse;
    shape.axisRatio = ratio;
    shape.positionAngle = o.positionAngle.value_or(0);
    return shape;
}

std::string typeName(std::string_view code)
{
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        { "*", "star" },
        { "**", "double star" },
        { "*Ass", "association of stars" },
        { "OCl", "open cluster" },
        { "GCl", "globular cluster" },
        { "Cl+N", "star cluster and nebula" },
        { "G", "galaxy" },
        { "GPair", "galaxy pair" },
        { "GTrpl", "galaxy triplet" },
        { "GGroup", "group of galaxies" },
        { "PN", "planetary nebula" },
        { "HII", "HII region" },
        { "DrkN", "dark nebula" },
        { "EmN", "emission nebula" },
        { "Neb", "nebula" },
        { "RfN", "reflection nebula" },
        { "SNR", "supernova remnant" },
        { "Nova", "nova" },
    };
    for (const auto &[shortName, words] : names) {
        if (shortName == code)
            return std::string(words);
    }
    // An unlisted code is returned as it stands; the match is exact, including case.
    return std::string(code);
}

} // namespace skyframe::sky
