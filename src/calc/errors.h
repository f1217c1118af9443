// The program's errors: each what() is the exact message the error box shows.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace skyframe {

// The message travels with its length: a quoted text may hold a NUL.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message) : std::runtime_error(message), m_message(message) { }
    const std::string &message() const { return m_message; }

private:
    std::string m_message;
};

// The message of any error, whole: an Error's with its length, any other's what().
std::string_view errorMessage(const std::exception &error);

// A text as an error message quotes it (UTF-8): longer than 200 characters, its first 200 and
// "…"; then each control character as its Control Pictures symbol, so that the user sees it.
//   "12\t5" -> "12␉5"   "\x7f" -> "␡"   300 x "5" -> 200 x "5" + "…"
std::string quotedText(std::string_view utf8Text);
// The same symbols for the whole text, however long: "a\x1b[2J\r" -> "a␛[2J␍".
std::string visibleText(std::string_view utf8Text);

// A text the number parser rejects; the message quotes the text.
class ConversionError : public Error {
public:
    explicit ConversionError(const std::string &utf8Text);
};

class FloatingPointError : public Error {
public:
    using Error::Error;
};

// "Floating point division by zero": x / 0 with x != 0, and ln(0).
class DivisionByZeroError : public FloatingPointError {
public:
    DivisionByZeroError();
};

// "Invalid floating point operation": 0 / 0 and every other invalid operation.
class InvalidOperationError : public FloatingPointError {
public:
    InvalidOperationError();
};

// "Floating point overflow": a result beyond the range of its destination.
class OverflowError : public FloatingPointError {
public:
    OverflowError();
};

// A data file that cannot be opened or read, by the system's error number.
class InOutError : public Error {
public:
    // code is an errno value; the message maps it to the old platform's wording
    // (ENOENT "File not found", ENOTDIR "Invalid filename", ...).
    explicit InOutError(int code, bool folderMissing = false);
    int code() const { return m_code; }
    // The message in words for the program's own windows: the old platform's where it had
    // them, else the system's (in the locale's encoding) where it had only the number:
    //   ENOENT -> "File not found"   ELOOP -> "Too many levels of symbolic links"
    std::string inWords() const;

private:
    int m_code;
};

// A settings file could not be written.
class SettingsWriteError : public Error {
public:
    explicit SettingsWriteError(const std::string &fileName);
};

// A settings file is there but could not be read.
class SettingsReadError : public Error {
public:
    explicit SettingsReadError(const std::string &fileName);
};

} // namespace skyframe
