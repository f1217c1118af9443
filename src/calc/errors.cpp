// The program's error messages.
#include "calc/errors.h"

#include <cerrno>
#include <cstring>

namespace skyframe {

// The view points into the error's own storage, so it must not outlive the exception. The cast
// finds an Error behind any std::exception reference; what() alone would end at the first NUL.
std::string_view errorMessage(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->message();
    return error.what();
}

std::string quotedText(std::string_view utf8Text)
{
    // A box laying out a megabyte of text would freeze the program.
    constexpr std::size_t maxCharacters = 200;
    std::size_t characters = 0;
    std::size_t cut = 0;
    for (; cut < utf8Text.size(); ++cut) {
        const auto byte = static_cast<unsigned char>(utf8Text[cut]);
        // UTF-8 continuation bytes have the form 10xxxxxx; every other byte counts as the start of
        // a character.
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        // The count is compared before it is raised, so the loop stops at the first byte of
        // character 201 and no character is split. A text of exactly 200 runs to its end and gets
        // no ellipsis.
        if (startsCharacter && characters++ == maxCharacters)
            break;
    }
    // Cut first, then replaced: a control character grows from one byte to three, but still counts
    // as one character.
    std::string quoted = visibleText(utf8Text.substr(0, cut));
    if (cut < utf8Text.size())
        quoted += "\xE2\x80\xA6"; // U+2026
    return quoted;
}

std::string visibleText(std::string_view utf8Text)
{
    std::string visible;
    visible.reserve(utf8Text.size() + 8);
    for (const char c : utf8Text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass as control
        // characters without this cast. As it is, they are copied unchanged and multi-byte
        // characters stay whole.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) { // U+2400 + code: E2 90 80 + code
            visible += "\xE2\x90";
            // A tab, 0x09, becomes E2 90 89. The highest code, 0x1F, gives 0x9F, still a valid
            // continuation byte.
            visible += static_cast<char>(0x80 + byte);
        } else if (byte == 0x7F) {
            visible += "\xE2\x90\xA1"; // U+2421
        } else {
            visible += c;
        }
    }
    return visible;
}

namespace {

std::string conversionMessage(std::string_view utf8Text)
{
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "'" + a returned string.
    std::string message(1, '\'');
    message.append(quotedText(utf8Text)).append("' is not a valid floating point value");
    return message;
}

} // namespace

ConversionError::ConversionError(const std::string &utf8Text) : Error(conversionMessage(utf8Text))
{
}

DivisionByZeroError::DivisionByZeroError() : FloatingPointError("Floating point division by zero")
{
}

InvalidOperationError::InvalidOperationError()
    : FloatingPointError("Invalid floating point operation")
{
}

OverflowError::OverflowError() : FloatingPointError("Floating point overflow") { }

namespace {

// Both the message and the test in inWords are built here, so the two agree on the wording.
std::string numberedMessage(int code)
{
    return "I/O error " + std::to_string(code);
}

std::string inOutMessage(int code, bool folderMissing)
{
    switch (code) {
    case ENOENT:
        return folderMissing ? "Invalid filename" : "File not found";
    case ENOTDIR:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR: // a folder where the file should be, which the old platform refused as access
        return "File access denied";
    default:
        return numberedMessage(code);
    }
}

} // namespace

InOutError::InOutError(int code, bool folderMissing)
    : Error(inOutMessage(code, folderMissing)), m_code(code)
{
}

std::string InOutError::inWords() const
{
    // A message equal to the numbered form means that the switch had no words for the code; then
    // the system's text is used instead.
    return message() == numberedMessage(m_code) ? std::strerror(m_code) : message();
}

SettingsWriteError::SettingsWriteError(const std::string &fileName)
    : Error("Unable to write to " + fileName)
{
}

SettingsReadError::SettingsReadError(const std::string &fileName)
    : Error("Unable to read " + fileName)
{
}

} // namespace skyframe
