// The equipment data files as entries: being written.
#include "data/equipment.h"

#include <stdexcept>

namespace skyframe::equipment {

namespace {

[[noreturn]] void notYet()
{
    throw std::logic_error("equipment: not yet built");
}

} // namespace

QString fileName(Kind)
{
    notYet();
}
int linesPerRecord(Kind)
{
    notYet();
}
std::span<const Field> fields(Kind)
{
    notYet();
}
QString fieldLabel(Field, const QString &)
{
    notYet();
}
QStringList sizeUnits()
{
    notYet();
}
QString sizeUnitName(const QString &)
{
    notYet();
}
std::optional<QString> fieldProblem(Field, const QString &, const QString &)
{
    notYet();
}
std::optional<Problem> entryProblem(Kind, const Entry &)
{
    notYet();
}
bool sameName(const QString &, const QString &)
{
    notYet();
}
DataFile DataFile::load(Kind, const QString &)
{
    notYet();
}
DataFile::DataFile(Kind kind, std::string bytes, QString path, bool exists)
    : m_kind(kind), m_path(std::move(path)), m_original(std::move(bytes)), m_exists(exists)
{
    notYet();
}
const Entry &DataFile::entry(std::size_t) const
{
    notYet();
}
QStringList DataFile::names() const
{
    notYet();
}
std::optional<std::size_t> DataFile::find(const QString &) const
{
    notYet();
}
std::optional<QString> DataFile::nameProblem(std::size_t, const QString &) const
{
    notYet();
}
std::optional<DataFile::EntryProblem> DataFile::firstProblem() const
{
    notYet();
}
void DataFile::change(std::size_t, Entry)
{
    notYet();
}
void DataFile::insert(std::size_t, Entry)
{
    notYet();
}
void DataFile::duplicate(std::size_t)
{
    notYet();
}
void DataFile::remove(std::size_t)
{
    notYet();
}
void DataFile::moveUp(std::size_t)
{
    notYet();
}
void DataFile::moveDown(std::size_t)
{
    notYet();
}
std::string DataFile::bytes() const
{
    notYet();
}
SaveResult DataFile::save()
{
    notYet();
}
SaveResult saveTogether(std::span<DataFile *const>)
{
    notYet();
}
QString readFailure(const std::exception &, Kind)
{
    notYet();
}

} // namespace skyframe::equipment
