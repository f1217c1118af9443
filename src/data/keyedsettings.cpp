// The known keys of a window's own settings file, read from it and written back alone.
#include "data/keyedsettings.h"

#include "calc/errors.h"
#include "data/profile.h"

#include <stdexcept>

namespace skyframe {

namespace {

struct IniName {
    std::string_view section;
    std::string_view key;
};

// Only the first slash splits: "window/left" gives section "window" and key "left", a bare "left"
// gives section "General". The result is a view into the name passed in, so that string must
// outlive it.
IniName iniName(std::string_view name)
{
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos)
        return { "General", name };
    return { name.substr(0, slash), name.substr(slash + 1) };
}

} // namespace

KeyedSettings::KeyedSettings(SettingsFile file, std::vector<Key> keys)
    : m_file(std::move(file)), m_keys(std::move(keys))
{
    for (const Key &key : m_keys)
        m_values.push_back(key.fallback);
    // m_values and m_written run parallel to m_keys; starting equal, they make changed() false
    // until setValue() brings a different text.
    m_written = m_values;
}

void KeyedSettings::read()
{
    const std::optional<std::string> text = m_file.read();
    // Thrown before a value is touched, so a failed read leaves m_values and m_written as they
    // were.
    if (!text)
        throw SettingsReadError(m_file.name());
    const profile::IniText ini(*text);
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const IniName name = iniName(m_keys[i].name);
        if (const auto found = ini.value(name.section, name.key))
            m_values[i] = QString::fromStdString(*found);
    }
    m_written = m_values;
}

QString KeyedSettings::value(std::string_view name) const
{
    return m_values[index(name)];
}

void KeyedSettings::setValue(std::string_view name, const QString &text)
{
    m_values[index(name)] = text;
}

void KeyedSettings::write()
{
    m_file.update([this](std::string_view) {
        // Starts from an empty IniText and ignores the old content passed in, so comments and
        // unknown keys drop out of the file.
        profile::IniText ini;
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            const IniName name = iniName(m_keys[i].name);
            ini.writeString(name.section, name.key, m_values[i].toStdString());
        }
        return ini.text();
    });
    // Reached only when update() has not thrown; after a failure changed() still compares with the
    // last good read or write.
    m_written = m_values;
}

std::size_t KeyedSettings::index(std::string_view name) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].name == name)
            return i;
    }
    throw std::invalid_argument("KeyedSettings: no key " + std::string(name));
}

} // namespace skyframe
