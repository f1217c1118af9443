// The INI text of an ocular.ini: whatever the bytes, the reader ends, refuses or gives values of
// valid UTF-8 with a key each, on rising lines within the text.
#include "data/inifile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using skyframe::inifile::isUtf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const skyframe::inifile::Text ini = skyframe::inifile::parse(text);
    if (ini.wrongLine != 0 && !ini.values.empty() && ini.values.back().line >= ini.wrongLine)
        std::abort();
    std::size_t line = 0;
    for (const skyframe::inifile::Value &value : ini.values) {
        if (value.key.empty() || value.line <= line || value.line > size || !isUtf8(value.key)
            || !isUtf8(value.value) || !isUtf8(value.group))
            std::abort();
        line = value.line;
    }
    return 0;
}
