// The INI text of Qt's settings files: being written.
#include "data/inifile.h"

namespace skyframe::inifile {

std::optional<std::vector<Value>> parse(std::string_view)
{
    return std::nullopt;
}

} // namespace skyframe::inifile
