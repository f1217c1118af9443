// The settings file's INI text with the old profile rules: sections and keys matched without
// regard to case; blanks around a value and one pair of enclosing quotes dropped; at most 2047
// characters of a value; an existing key replaced in place, a new key at the end of its section,
// a new section at the end. Every line it does not understand is kept, and so is a UTF-8 byte
// order mark that an editor put before the first line. No Qt here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyframe::profile {

class IniText {
public:
    IniText() = default;
    explicit IniText(std::string_view content);

    // The value of a key, or nothing when the section or key is absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The value, or def when absent (a present empty value gives the empty text).
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // The value parsed by parseInteger, def when absent or not an integer.
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t def) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);

    // The file's text: the kept lines and the written entries, lines ended by CR LF.
    std::string text() const;

private:
    std::vector<std::string> m_lines;
    bool m_byteOrderMark = false;
};

// A signed 32-bit integer: optional leading blanks, then an optional sign and decimal digits, or
// one of "$", "x", "X", "0x", "0X" and hexadecimal digits. Anything else gives def.
//   "0x2" -> 2   "$2" -> 2   "x2" -> 2   "2x" -> def   "" -> def   "4294967296" -> def
std::int32_t parseInteger(std::string_view text, std::int32_t def);

} // namespace skyframe::profile
