// The program's errors: each what() is the exact message the error box shows.
#pragma once

#include <stdexcept>
#include <string>

namespace skyframe {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text the number parser rejects; the message quotes the whole text.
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

private:
    int m_code;
};

// The settings file could not be written.
class SettingsWriteError : public Error {
public:
    explicit SettingsWriteError(const std::string &fileName);
};

} // namespace skyframe
