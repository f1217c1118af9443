// The INI text that Qt's settings files are written in, read here without Qt: [group] lines and
// key=value lines, each value with its quotes and escapes undone as Qt writes them ("a \"b\"",
// \\, \n, \t, \x263a, \0101, a line continued after a final "\"), and a group's or key's %2F and
// %U263A; the "\" between a key's parts reads as "/", as Qt reads it ("0\name" is "0/name").
// Comments (";" or "#") and blank lines count for nothing. No Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skyframe::inifile {

struct Value {
    std::string group; // between the brackets, unescaped; "General" before any group
    std::string key; // unescaped: "0/name", "resolutionX"
    std::string value; // unquoted and unescaped, UTF-8
    std::size_t line = 0; // from 1
};

struct Text {
    std::vector<Value> values; // in file order
    // The first line (from 1) that is neither a group, a key=value, a comment nor blank, or that
    // holds a NUL or bytes that are no UTF-8; 0 when the whole text is INI.
    std::size_t wrongLine = 0;
};

Text parse(std::string_view text);

// Whether the bytes are in UTF-8's form: each lead byte followed by its continuation bytes.
bool isUtf8(std::string_view text);

} // namespace skyframe::inifile
