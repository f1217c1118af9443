// The INI text that Qt's settings files are written in, read here without Qt: [group] lines and
// key=value lines, each value with its quotes and escapes undone as Qt writes them ("a \"b\"",
// \\, \n, \t, \x263a, \0101; a key's %2F and %U263A), and a key's "\" kept as the separator of
// its parts ("0\name"). Comments (";" or "#") and blank lines count for nothing. No Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyframe::inifile {

struct Value {
    std::string group; // as written between the brackets, unescaped; "General" before any group
    std::string key; // unescaped: "0\name", "resolutionX"
    std::string value; // unquoted and unescaped, UTF-8
    std::size_t line = 0; // from 1
};

// The values in file order; nothing when the text is no INI text: a line that is neither a
// group, a key=value nor a comment, or a byte that is no UTF-8.
std::optional<std::vector<Value>> parse(std::string_view text);

} // namespace skyframe::inifile
