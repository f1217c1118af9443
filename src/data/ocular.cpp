// The Oculars plugin's ocular.ini: being written.
#include "data/ocular.h"

#include <stdexcept>

namespace skyframe::ocular {

namespace {

[[noreturn]] void notYet()
{
    throw std::logic_error("ocular: not yet built");
}

} // namespace

Import readFile(const QString &)
{
    notYet();
}
Import parse(std::string_view, const QString &)
{
    notYet();
}
void markKnown(std::vector<Candidate> &, const equipment::DataFile &, const equipment::DataFile &)
{
    notYet();
}
equipment::SaveResult add(const std::vector<Candidate> &, equipment::DataFile &,
                          equipment::DataFile &)
{
    notYet();
}
std::string exportText(const std::vector<equipment::Entry> &, const std::vector<equipment::Entry> &)
{
    notYet();
}
std::optional<QString> writeFile(const QString &, std::string_view)
{
    notYet();
}

} // namespace skyframe::ocular
