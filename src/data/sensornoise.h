// The cameras' noise facts of the optional data file sensornoise.txt, beside sensordata.txt and
// read by the same line rules: records of six lines, keyed by a camera's name exactly as in
// sensordata.txt: the name; the read noise in electrons (one number, or gain:noise pairs
// separated by spaces for a gain table, "0:3.28 99:2.88 100:1.46 460:1.03"); the quantum
// efficiency (0-1); the full well in electrons; the dark current in electrons per pixel per
// second; "mono" or "colour". No Qt.
#pragma once

#include "calc/digitalexposure.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyframe::sensornoise {

struct Record {
    std::string name;
    std::vector<digitalexposure::GainNoise> readNoise; // one entry with gain 0 for a single figure
    bool hasGainTable = false;
    double quantumEfficiency = 0;
    double fullWell = 0;
    double darkCurrent = 0;
    bool colour = false;
};

// A record that was refused: its number (from 1), the line (from 1) and why, in words.
struct Refusal {
    std::size_t record = 0;
    std::size_t line = 0;
    std::string reason; // "the quantum efficiency 1.4 is not between 0 and 1"
};

struct File {
    std::vector<Record> records;
    std::vector<Refusal> refusals;
};

// Reads the file's content (the bytes as read). A record with any value that does not read or
// lies out of range (a QE of zero or less or above 1, a read noise, full well or dark current
// below zero or a read noise or full well of zero, a gain table whose gains do not rise, a type
// other than mono or colour) is refused with the reason of its first such line; the others are
// kept. A number is written with a point as the decimal point whatever the user's locale; spaces
// around a value do not count. Names whose camera is missing from the camera list are the
// caller's to say.
File read(std::string_view content);

// The value lines of a record, after its name line.
enum class Line { ReadNoise, QuantumEfficiency, FullWell, DarkCurrent, Type };

// Why read() refuses a record for this value line, in its words; nothing when the line reads.
// For the equipment editor, which checks each fact as it is typed.
std::optional<std::string> lineProblem(Line line, std::string_view text);

} // namespace skyframe::sensornoise
