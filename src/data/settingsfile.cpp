// The settings files' careful read and checked save.
#include "data/settingsfile.h"

#include "calc/errors.h"
#include "data/savefile.h"
#include "data/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>

namespace skyframe {

QString settingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/skyframe");
}

namespace {

// When this run started: a save's temporary file older than that was left by an earlier run
// killed while saving, never by a save still under way.
const QDateTime programStart = QDateTime::currentDateTimeUtc();

// A text cut at the read's bound ends in the piece of a line: only the whole lines are kept.
std::string wholeLines(std::string text, std::size_t limit)
{
    if (text.size() < limit)
        return text;
    const std::size_t lastEnd = text.find_last_of("\r\n");
    text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    return text;
}

} // namespace

SettingsFile::SettingsFile(std::string name, std::size_t readLimit)
    : m_name(std::move(name)), m_readLimit(readLimit)
{
}

QString SettingsFile::path() const
{
    return settingsFolder() + QLatin1Char('/') + QString::fromStdString(m_name);
}

std::optional<std::string> SettingsFile::read() const
{
    try {
        return wholeLines(textfile::readFile(QFile::encodeName(path()).toStdString(), m_readLimit),
                          m_readLimit);
    } catch (const InOutError &error) {
        if (error.code() == ENOENT)
            return std::string();
    }
    return std::nullopt;
}

void SettingsFile::update(const std::function<std::string(std::string_view old)> &compose) const
{
    const std::optional<std::string> old = read();
    if (!old || !QDir().mkpath(settingsFolder()))
        throw SettingsWriteError(m_name);
    const std::string text = compose(*old);
    removeLeftovers();
    if (!replace(text))
        throw SettingsWriteError(m_name);
}

// Removes the file's temporary copies that an earlier run left behind: the name and six letters,
// as the save's temporary files are named.
void SettingsFile::removeLeftovers() const
{
    const QDir folder(settingsFolder());
    const QString name = QString::fromStdString(m_name);
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QStringList candidates
        = folder.entryList({ name + QStringLiteral(".??????") }, QDir::Files | QDir::Hidden);
    for (const QString &candidate : candidates) {
        const QFileInfo info(folder.filePath(candidate));
        if (leftover.match(candidate).hasMatch() && !info.isSymLink()
            && info.lastModified() < programStart)
            QFile::remove(info.filePath());
    }
}

bool SettingsFile::replace(const std::string &text) const
{
    return !saveWholeFile(path(), QByteArrayView(text.data(), qsizetype(text.size())));
}

} // namespace skyframe
