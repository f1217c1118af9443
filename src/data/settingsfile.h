// The program's settings files in the settings folder, read and written one careful way: only a
// regular file is read or replaced (opened without waiting, checked on the open file), a read
// takes at most a bound, and a save is whole or leaves the old file as it was, with no lock file.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skyframe {

// Where the program keeps its settings files: $XDG_CONFIG_HOME/skyframe.
QString settingsFolder();

class SettingsFile {
public:
    // A file of that name in the settings folder, of which at most readLimit bytes are read.
    explicit SettingsFile(std::string name, std::size_t readLimit = std::string::npos);

    const std::string &name() const { return m_name; }
    QString path() const;

    // The file's text, empty when there is none; nothing when it cannot be read, a folder, a
    // pipe or a device in its place included. A file longer than the bound gives the
    // whole lines within the bound.
    std::optional<std::string> read() const;

    // Replaces the file with the text that `compose` makes of the old one. The save refuses,
    // throwing SettingsWriteError, when the old file cannot be read (a pipe or a device is
    // never written over) or any stage of the write fails; the old file then stays whole.
    void update(const std::function<std::string(std::string_view old)> &compose) const;

private:
    void removeLeftovers() const;
    bool replace(const std::string &text) const;

    std::string m_name;
    std::size_t m_readLimit;
};

} // namespace skyframe
