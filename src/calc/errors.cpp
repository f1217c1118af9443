// The program's error messages.
#include "calc/errors.h"

#include <cerrno>

namespace skyframe {

ConversionError::ConversionError(const std::string &utf8Text)
    : Error("'" + utf8Text + "' is not a valid floating point value")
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
        return "I/O error " + std::to_string(code);
    }
}

} // namespace

InOutError::InOutError(int code, bool folderMissing)
    : Error(inOutMessage(code, folderMissing)), m_code(code)
{
}

SettingsWriteError::SettingsWriteError(const std::string &fileName)
    : Error("Unable to write to " + fileName)
{
}

} // namespace skyframe
