// The noise file's reader: a record at a time, each value checked, a refusal naming the first
// value of the record that fails.
#include "data/sensornoise.h"

#include "calc/errors.h"
#include "data/textfile.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace skyframe::sensornoise {

namespace {

constexpr int linesPerRecord = 6;

// The value lines of a record, from its second line.
enum Line : std::size_t { ReadNoise, QuantumEfficiency, FullWell, DarkCurrent, Type };

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A number as the data files write it, whatever the user's locale: a point as the decimal
// point, no thousands separators, finite.
std::optional<double> number(std::string_view text)
{
    double value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Why a record is refused, at which of its value lines.
struct Fault {
    std::size_t line;
    std::string reason;
};

std::string quoted(std::string_view text)
{
    return std::string("'").append(quotedText(text)).append("'");
}

// A number of the record within its range, or the fault: missing, not a number, or out of range
// (the complaint says which range).
template<typename InRange>
std::optional<double> numberOf(std::string_view text, std::string_view what, Line line,
                               InRange inRange, std::string_view complaint,
                               std::optional<Fault> &fault)
{
    const std::string_view value = trimmed(text);
    const std::string name = "the " + std::string(what);
    const auto read = number(value);
    if (value.empty())
        fault = Fault { line, name + " is missing" };
    else if (!read)
        fault = Fault { line, name + " " + quoted(value) + " is not a number" };
    else if (!inRange(*read))
        fault = Fault { line, name + " " + std::string(value) + " " + std::string(complaint) };
    else
        return read;
    return std::nullopt;
}

bool aboveZero(double value)
{
    return value > 0;
}

// One figure, or a table of gain:noise pairs in rising gain.
bool readNoiseOf(std::string_view text, Record &record, std::optional<Fault> &fault)
{
    const std::string_view value = trimmed(text);
    if (value.find(':') == std::string_view::npos) {
        const auto noise
            = numberOf(value, "read noise", ReadNoise, aboveZero, "is not above zero", fault);
        if (!noise)
            return false;
        record.readNoise.push_back({ 0, *noise });
        return true;
    }
    record.hasGainTable = true;
    for (std::string_view rest = value; !rest.empty();) {
        const std::size_t space = rest.find_first_of(" \t");
        const std::string_view pair = rest.substr(0, space);
        rest = trimmed(rest.substr(space == std::string_view::npos ? rest.size() : space));
        const std::size_t colon = pair.find(':');
        const auto gain
            = colon == std::string_view::npos ? std::nullopt : number(pair.substr(0, colon));
        const auto noise
            = colon == std::string_view::npos ? std::nullopt : number(pair.substr(colon + 1));
        if (!gain || !noise) {
            fault = Fault { ReadNoise,
                            "the read noise entry " + quoted(pair) + " is not a gain:noise pair" };
            return false;
        }
        if (!(*noise > 0)) {
            fault = Fault { ReadNoise, "the read noise " + quoted(pair) + " is not above zero" };
            return false;
        }
        if (!record.readNoise.empty() && !(*gain > record.readNoise.back().gain)) {
            fault = Fault { ReadNoise,
                            "the gain table is out of order at " + quoted(pair)
                                + ": the gains must rise" };
            return false;
        }
        record.readNoise.push_back({ *gain, *noise });
    }
    return true;
}

std::optional<Record> readRecord(const textfile::Records &records, std::size_t index,
                                 std::optional<Fault> &fault)
{
    const auto value
        = [&](Line line) { return records.value(index * (linesPerRecord - 1) + line); };
    Record record;
    record.name = records.name(index);
    if (!readNoiseOf(value(ReadNoise), record, fault))
        return std::nullopt;

    const auto qe = numberOf(
        value(QuantumEfficiency), "quantum efficiency", QuantumEfficiency,
        [](double share) { return share > 0 && share <= 1; }, "is not between 0 and 1", fault);
    const auto well = qe
        ? numberOf(value(FullWell), "full well", FullWell, aboveZero, "is not above zero", fault)
        : std::nullopt;
    const auto dark = well ? numberOf(
                          value(DarkCurrent), "dark current", DarkCurrent,
                          [](double rate) { return rate >= 0; }, "is below zero", fault)
                           : std::nullopt;
    if (!dark)
        return std::nullopt;
    record.quantumEfficiency = *qe;
    record.fullWell = *well;
    record.darkCurrent = *dark;

    const std::string_view type = trimmed(value(Type));
    if (type != "mono" && type != "colour") {
        fault = Fault { Type,
                        type.empty() ? std::string("the type, mono or colour, is missing")
                                     : "the type " + quoted(type) + " is neither mono nor colour" };
        return std::nullopt;
    }
    record.colour = type == "colour";
    return record;
}

} // namespace

File read(std::string_view content)
{
    const textfile::Records records(std::string(content), linesPerRecord);
    File file;
    for (std::size_t i = 0; i < records.count(); ++i) {
        std::optional<Fault> fault;
        if (auto record = readRecord(records, i, fault))
            file.records.push_back(std::move(*record));
        else
            file.refusals.push_back(
                { i + 1, i * linesPerRecord + 2 + fault->line, std::move(fault->reason) });
    }
    return file;
}

} // namespace skyframe::sensornoise
