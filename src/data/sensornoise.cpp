// The noise file's reader: a record at a time, each value checked, a refusal naming the first
// value of the record that fails.
#include "data/sensornoise.h"

#include "calc/errors.h"
#include "data/textfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace skyframe::sensornoise {

namespace {

// Turns the noise file's bytes into accepted records and refusals, and checks single value lines
// by the same code. read() splits the content with textfile::Records and runs a record's five
// value lines through readLine in file order, stopping at the first that fails. readLine picks the
// check for the line, and numberOf or readNoiseOf fills either the Record or the Fault, so a false
// return always comes with a fault set. lineProblem makes the same call on a throwaway Record.
constexpr int linesPerRecord = 6;

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // A text of blanks only becomes the empty view, which the callers report as missing.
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
    // The conversion must use up the whole text, so "1.4x" is refused; from_chars also accepts
    // "inf" and "nan", which isfinite turns away.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Why a value line is refused.
using Fault = std::optional<std::string>;

std::string quoted(std::string_view text)
{
    return std::string("'").append(quotedText(text)).append("'");
}

// A number of the record within its range, or the fault: missing, not a number, or out of range
// (the complaint says which range).
template<typename InRange>
std::optional<double> numberOf(std::string_view text, std::string_view what, InRange inRange,
                               std::string_view complaint, Fault &fault)
{
    const std::string_view value = trimmed(text);
    const std::string name = "the " + std::string(what);
    const auto read = number(value);
    // Emptiness is tested before the failed read, since number() gives nothing for an empty text
    // too and the reason would then be "is not a number".
    if (value.empty())
        fault = name + " is missing";
    else if (!read)
        fault = name + " " + quoted(value) + " is not a number";
    else if (!inRange(*read))
        fault = name + " " + std::string(value) + " " + std::string(complaint);
    else
        return read;
    return std::nullopt;
}

bool aboveZero(double value)
{
    return value > 0;
}

// One figure, or a table of gain:noise pairs in rising gain.
bool readNoiseOf(std::string_view text, Record &record, Fault &fault)
{
    const std::string_view value = trimmed(text);
    if (value.find(':') == std::string_view::npos) {
        const auto noise = numberOf(value, "read noise", aboveZero, "is not above zero", fault);
        if (!noise)
            return false;
        record.readNoise.push_back({ 0, *noise });
        return true;
    }
    record.hasGainTable = true;
    for (std::string_view rest = value; !rest.empty();) {
        const std::size_t space = rest.find_first_of(" \t");
        const std::string_view pair = rest.substr(0, space);
        // At the last pair the cut starts at rest.size(), giving an empty rest that ends the loop;
        // substr with npos would throw. Trimming skips a run of blanks, so "0:3.28  99:2.88"
        // leaves "99:2.88".
        rest = trimmed(rest.substr(space == std::string_view::npos ? rest.size() : space));
        const std::size_t colon = pair.find(':');
        const auto gain
            = colon == std::string_view::npos ? std::nullopt : number(pair.substr(0, colon));
        const auto noise
            = colon == std::string_view::npos ? std::nullopt : number(pair.substr(colon + 1));
        // A blank beside the colon breaks a pair: "0: 3.28" splits into "0:" and "3.28", and "0:"
        // is refused for its empty noise.
        if (!gain || !noise) {
            fault = "the read noise entry " + quoted(pair) + " is not a gain:noise pair";
            return false;
        }
        if (!(*noise > 0)) {
            fault = "the read noise " + quoted(pair) + " is not above zero";
            return false;
        }
        // Equal gains are refused as well as falling ones; the first pair has nothing to be
        // compared with.
        if (!record.readNoise.empty() && !(*gain > record.readNoise.back().gain)) {
            fault = "the gain table is out of order at " + quoted(pair) + ": the gains must rise";
            return false;
        }
        record.readNoise.push_back({ *gain, *noise });
    }
    return true;
}

// One value line into the record; false, with the fault, when it does not read.
bool readLine(Line line, std::string_view text, Record &record, Fault &fault)
{
    switch (line) {
    case Line::ReadNoise:
        return readNoiseOf(text, record, fault);
    case Line::QuantumEfficiency: {
        const auto qe = numberOf(
            text, "quantum efficiency", [](double share) { return share > 0 && share <= 1; },
            "is not between 0 and 1", fault);
        // On failure the field becomes 0, which never reaches a caller because a refused record is
        // dropped.
        record.quantumEfficiency = qe.value_or(0);
        return qe.has_value();
    }
    case Line::FullWell: {
        const auto well = numberOf(text, "full well", aboveZero, "is not above zero", fault);
        record.fullWell = well.value_or(0);
        return well.has_value();
    }
    case Line::DarkCurrent: {
        const auto dark = numberOf(
            text, "dark current", [](double rate) { return rate >= 0; }, "is below zero", fault);
        record.darkCurrent = dark.value_or(0);
        return dark.has_value();
    }
    case Line::Type:
        break;
    }
    const std::string_view type = trimmed(text);
    if (type != "mono" && type != "colour") {
        fault = type.empty() ? std::string("the type, mono or colour, is missing")
                             : "the type " + quoted(type) + " is neither mono nor colour";
        return false;
    }
    record.colour = type == "colour";
    return true;
}

// In the order of the enum, whose values also serve as line offsets, so the first failure found is
// the earliest in the file.
constexpr Line valueLines[]
    = { Line::ReadNoise, Line::QuantumEfficiency, Line::FullWell, Line::DarkCurrent, Line::Type };

} // namespace

File read(std::string_view content)
{
    const textfile::Records records(std::string(content), linesPerRecord);
    File file;
    for (std::size_t i = 0; i < records.count(); ++i) {
        Record record;
        record.name = records.name(i);
        Fault fault;
        const auto failing = std::find_if(
            std::begin(valueLines), std::end(valueLines), [&](Line line) {
                // Records numbers value lines without the names, five to a record: the full well
                // (2) of the second record (i = 1) is value 7.
                return !readLine(line, records.value(i * (linesPerRecord - 1) + std::size_t(line)),
                                 record, fault);
            });
        // The end test must come before failing is dereferenced. The refusal's line counts names
        // and starts from 1: for that same full well, 1 * 6 + 2 + 2 = 10.
        if (failing == std::end(valueLines))
            file.records.push_back(std::move(record));
        else
            file.refusals.push_back(
                { i + 1, i * linesPerRecord + 2 + std::size_t(*failing), std::move(*fault) });
    }
    return file;
}

std::optional<std::string> lineProblem(Line line, std::string_view text)
{
    Record record;
    Fault fault;
    readLine(line, text, record, fault);
    // Still empty when the line was read, as only a failing check sets it.
    return fault;
}

} // namespace skyframe::sensornoise
