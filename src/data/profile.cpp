// The settings file's INI text: reading and writing entries with the old profile rules.
#include "data/profile.h"

#include <cstddef>
#include <limits>

namespace skyframe::profile {

namespace {

// Longer values are cut, as the old profile functions cut them at their 2048-byte buffer.
constexpr std::size_t maxValueLength = 2047;

// UTF-8's byte order mark, which some editors write before the first line.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// The name of a section line "[name]"; blanks are never part of a name. Nothing for other lines.
std::optional<std::string_view> sectionName(std::string_view line)
{
    const std::string_view text = trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    return trimmed(text.substr(1, text.size() - 2));
}

struct Entry {
    std::string_view key;
    std::string_view value; // as written, blanks and quotes still there
};

// The pieces of an entry line "key=value". Comments, section lines (also broken ones) and lines
// without '=' are no entries.
std::optional<Entry> entry(std::string_view line)
{
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '[')
        return std::nullopt;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Entry { trimmed(text.substr(0, equals)), text.substr(equals + 1) };
}

std::string readValue(std::string_view written)
{
    std::string_view value = trimmed(written);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, maxValueLength));
}

// The lines of a section: its header line and the lines up to the next section line.
struct Section {
    std::size_t header;
    std::size_t end;
};

// The first section of that name; a later one of the same name is never looked at.
std::optional<Section> findSection(const std::vector<std::string> &lines, std::string_view name)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto found = sectionName(lines[i]);
        if (!found || !sameName(*found, name))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionName(lines[end]))
            ++end;
        return Section { i, end };
    }
    return std::nullopt;
}

} // namespace

IniText::IniText(std::string_view content)
{
    // The mark would otherwise become part of the first line, hiding its section.
    if (content.substr(0, byteOrderMark.size()) == byteOrderMark) {
        m_byteOrderMark = true;
        content.remove_prefix(byteOrderMark.size());
    }
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            m_lines.emplace_back(content.substr(start));
            break;
        }
        m_lines.emplace_back(content.substr(start, end - start));
        start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const
{
    const auto found = findSection(m_lines, section);
    if (!found)
        return std::nullopt;
    for (std::size_t i = found->header + 1; i < found->end; ++i) {
        const auto parts = entry(m_lines[i]);
        if (parts && sameName(parts->key, key))
            return readValue(parts->value);
    }
    return std::nullopt;
}

std::string IniText::readString(std::string_view section, std::string_view key,
                                std::string_view def) const
{
    return value(section, key).value_or(std::string(def));
}

std::int32_t IniText::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t def) const
{
    return parseInteger(readString(section, key, {}), def);
}

void IniText::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line = std::string(key) + '=' + std::string(value);
    const auto found = findSection(m_lines, section);
    if (!found) {
        std::string header;
        header.append(1, '[').append(section).append(1, ']');
        m_lines.push_back(std::move(header));
        m_lines.push_back(std::move(line));
        return;
    }
    // A new key follows the section's last entry, so that comments and blank lines that lead
    // into the next section stay with it.
    std::size_t insertAt = found->header + 1;
    for (std::size_t i = found->header + 1; i < found->end; ++i) {
        const auto parts = entry(m_lines[i]);
        if (!parts)
            continue;
        if (sameName(parts->key, key)) {
            m_lines[i] = std::move(line);
            return;
        }
        insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

void IniText::writeInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    writeString(section, key, std::to_string(value));
}

std::string IniText::text() const
{
    std::string result(m_byteOrderMark ? byteOrderMark : std::string_view());
    for (const std::string &line : m_lines) {
        result += line;
        result += "\r\n";
    }
    return result;
}

std::int32_t parseInteger(std::string_view text, std::int32_t def)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);

    std::size_t prefix = 0;
    if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X'))
        prefix = 1;
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        prefix = 2;

    if (prefix > 0) {
        const std::string_view digits = text.substr(prefix);
        if (digits.empty())
            return def;
        // Leading zeros are no bits: only the value must fit 32 bits.
        std::uint64_t value = 0;
        for (const char c : digits) {
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return def;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > std::numeric_limits<std::uint32_t>::max())
                return def;
        }
        // A hexadecimal value is a bit pattern: $FFFFFFFF is -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return def;
    const std::int64_t limit = negative ? -std::int64_t { std::numeric_limits<std::int32_t>::min() }
                                        : std::int64_t { std::numeric_limits<std::int32_t>::max() };
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return def;
        value = value * 10 + (c - '0');
        if (value > limit)
            return def;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace skyframe::profile
