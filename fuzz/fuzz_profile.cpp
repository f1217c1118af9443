// The settings-file text: a written entry reads back what was written, and writing keeps every
// other line of the file.
#include "data/profile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace profile = skyframe::profile;

// Lines end at CR, LF or CR LF; a last line needs no end.
std::vector<std::string> lines(std::string_view text)
{
    std::vector<std::string> result;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result.push_back(line);
            line.clear();
            open = false;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
            open = true;
        }
    }
    if (open)
        result.push_back(line);
    return result;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// What an entry can hold: one line, no blanks around it (the reader drops them).
bool oneLine(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos
        && (text.empty() || (!isBlank(text.front()) && !isBlank(text.back())));
}

// Input: content NUL section NUL key NUL value.
std::vector<std::string_view> fields(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (parts.size() < 3) {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos)
            break;
        parts.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    parts.push_back(rest);
    parts.resize(4);
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string_view> parts = fields(data, size);
    const std::string_view content = parts[0];
    const std::string_view section = parts[1];
    const std::string_view key = parts[2];
    const std::string_view value = parts[3];
    // A key with '=' would split differently, one led by ';' or '[' reads as a comment or a
    // section, and a value in one pair of quotes loses them: the file cannot hold those.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front();
    if (!oneLine(section) || !oneLine(key) || !oneLine(value) || quoted
        || key.find('=') != std::string_view::npos
        || (!key.empty() && (key.front() == ';' || key.front() == '[')))
        return 0;

    profile::IniText ini(content);
    ini.writeString(section, key, value);
    const std::string written = ini.text();
    const profile::IniText reread(written);
    if (reread.value(section, key) != std::string(value.substr(0, 2047)))
        std::abort();

    // A leading byte order mark stays where it was, before every line.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    const bool marked = content.substr(0, 3) == byteOrderMark;
    if (marked != (std::string_view(written).substr(0, 3) == byteOrderMark))
        std::abort();
    // Every line but the entry's own is kept, in order: the entry replaces a line, or is
    // inserted, or follows a new section header at the end.
    const std::vector<std::string> before = lines(content.substr(marked ? 3 : 0));
    const std::vector<std::string> after = lines(std::string_view(written).substr(marked ? 3 : 0));
    const std::string entry = std::string(key) + "=" + std::string(value);
    if (after.size() == before.size() + 2) {
        if (!std::equal(before.begin(), before.end(), after.begin())
            || after[before.size()] != "[" + std::string(section) + "]" || after.back() != entry)
            std::abort();
        return 0;
    }
    if (after.size() != before.size() && after.size() != before.size() + 1)
        std::abort();
    std::size_t at = 0;
    while (at < before.size() && before[at] == after[at])
        ++at;
    if (at == after.size()) {
        // The entry was there already, word for word.
        if (std::find(after.begin(), after.end(), entry) == after.end())
            std::abort();
        return 0;
    }
    if (after[at] != entry)
        std::abort();
    const std::size_t skip = after.size() - before.size(); // 0: replaced, 1: inserted
    if (!std::equal(before.begin() + std::ptrdiff_t(at + 1 - skip), before.end(),
                    after.begin() + std::ptrdiff_t(at + 1)))
        std::abort();
    return 0;
}
