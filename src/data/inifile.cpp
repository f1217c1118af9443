// The INI text of Qt's settings files, unquoted and unescaped as Qt reads it.
#include "data/inifile.h"

#include <cstdint>

namespace skyframe::inifile {

namespace {

void appendUtf8(std::string &out, std::uint32_t code)
{
    if (code >= 0xd800 && code < 0xe000)
        code = 0xfffd; // half of a surrogate pair is no character of its own
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Up to `most` digits of base 8 or 16 from `at`, which moves past them.
std::uint32_t digits(std::string_view text, std::size_t &at, int base, std::size_t most)
{
    std::uint32_t code = 0;
    for (std::size_t n = 0; n < most && at < text.size(); ++n, ++at) {
        const int digit = hexDigit(text[at]);
        if (digit < 0 || digit >= base)
            break;
        code = code * std::uint32_t(base) + std::uint32_t(digit);
    }
    return code;
}

// A group's or key's %XX (a Latin-1 character) and %UXXXX; Qt writes the "/" between a key's
// parts as "\\" and a "\\" of the key itself as %5C.
std::string unescapedKey(std::string_view key)
{
    std::string out;
    for (std::size_t i = 0; i < key.size();) {
        if (key[i] == '%' && i + 1 < key.size()) {
            std::size_t at = i + 1;
            const bool wide = key[at] == 'U';
            at += wide ? 1 : 0;
            const std::size_t start = at;
            const std::uint32_t code = digits(key, at, 16, wide ? 4 : 2);
            if (at - start == (wide ? 4u : 2u)) {
                appendUtf8(out, code);
                i = at;
                continue;
            }
        }
        out += key[i] == '\\' ? '/' : key[i];
        ++i;
    }
    return out;
}

// A line whose final "\\" is not the second of an escaped pair.
bool continued(std::string_view line)
{
    const std::size_t last = line.find_last_not_of('\\');
    const std::size_t count = line.size() - (last == std::string_view::npos ? 0 : last + 1);
    return count % 2 == 1;
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A value as Qt writes it: quoted parts with their escapes, unquoted parts trimmed, a ";" outside
// quotes starting a comment.
std::string unescapedValue(std::string_view text)
{
    std::string out;
    bool quoted = false;
    std::size_t pendingSpaces = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i++];
        if (c == '"') {
            quoted = !quoted;
            out.append(pendingSpaces, ' ');
            pendingSpaces = 0;
            continue;
        }
        if (!quoted && c == ';')
            break;
        if (!quoted && (c == ' ' || c == '\t')) {
            if (!out.empty())
                ++pendingSpaces;
            continue;
        }
        out.append(pendingSpaces, ' ');
        pendingSpaces = 0;
        if (c != '\\' || i == text.size()) {
            out += c;
            continue;
        }
        const char escape = text[i++];
        switch (escape) {
        case 'a':
            out += '\a';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'v':
            out += '\v';
            break;
        case 'x':
            appendUtf8(out, digits(text, i, 16, 4));
            break;
        case '0':
            appendUtf8(out, digits(text, i, 8, 3));
            break;
        default:
            out += escape;
            break; // \" \' \\ \? and any other stand for themselves
        }
    }
    // Qt writes a text that starts with "@" as "@@", the "@" forms being its typed values.
    if (out.starts_with("@@"))
        out.erase(0, 1);
    return out;
}

} // namespace

Text parse(std::string_view text)
{
    Text result;
    std::string group = "General";
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // Qt's lines end in LF, CR LF or CR; a final "\" carries the line on.
        std::string line;
        const std::size_t first = lineNumber + 1;
        do {
            const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
            std::string_view piece = text.substr(at, end - at);
            if (!line.empty()) {
                // A continued line goes on after its leading blanks.
                line.pop_back();
                piece.remove_prefix(std::min(piece.find_first_not_of(" \t"), piece.size()));
            }
            line += piece;
            at = end + (text.substr(end, 2) == "\r\n" ? 2 : end < text.size() ? 1 : 0);
            ++lineNumber;
        } while (continued(line) && at < text.size());
        if (line.find('\0') != std::string::npos || !isUtf8(line)) {
            result.wrongLine = first;
            return result;
        }
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == ';' || content.front() == '#')
            continue;
        if (content.front() == '[') {
            const std::size_t close = content.find(']');
            if (close == std::string_view::npos) {
                result.wrongLine = first;
                return result;
            }
            group = unescapedKey(trimmed(content.substr(1, close - 1)));
            continue;
        }
        const std::size_t equals = content.find('=');
        const std::string_view key = equals == std::string_view::npos
            ? std::string_view()
            : trimmed(content.substr(0, equals));
        if (key.empty()) {
            result.wrongLine = first;
            return result;
        }
        result.values.push_back(
            { group, unescapedKey(key), unescapedValue(content.substr(equals + 1)), first });
    }
    return result;
}

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80      ? 1
            : (lead & 0xe0) == 0xc0 && lead >= 0xc2 ? 2
            : (lead & 0xf0) == 0xe0                 ? 3
            : (lead & 0xf8) == 0xf0 && lead <= 0xf4 ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace skyframe::inifile
