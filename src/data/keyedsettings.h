// The settings of the program's own windows, each window's in a file of its own: a set of known
// keys with their defaults. Only those keys are read, and only they are written back. A key is
// named as QSettings named it in the INI files it wrote: "name" is an entry of [General],
// "group/name" an entry of [group].
#pragma once

#include "data/settingsfile.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace skyframe {

class KeyedSettings {
public:
    struct Key {
        std::string name;
        QString fallback; // the text of the key when the file has none
    };

    KeyedSettings(SettingsFile file, std::vector<Key> keys);

    const SettingsFile &file() const { return m_file; }

    // Reads the known keys from the file. A key the file lacks keeps its default; a file that is
    // there but cannot be read (a folder, a pipe, a device, no permission) leaves every key at
    // its default and throws SettingsReadError.
    void read();
    // A known key's text: as set, else as read, else its default.
    QString value(std::string_view name) const;
    void setValue(std::string_view name, const QString &text);

    // Whether a value differs from what the file was last read or written with.
    bool changed() const { return m_values != m_written; }
    // The values as they are now need no write (what a start without the file would make).
    void takeAsWritten() { m_written = m_values; }
    // Writes the known keys, and nothing else, in place of the file. Throws SettingsWriteError,
    // the old file left whole.
    void write();

private:
    std::size_t index(std::string_view name) const;

    SettingsFile m_file;
    std::vector<Key> m_keys;
    std::vector<QString> m_values; // in the order of m_keys
    std::vector<QString> m_written;
};

} // namespace skyframe
