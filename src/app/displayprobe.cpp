// The display tried as Qt will open it: the platforms Qt would try, in its order, the plugins it
// would find them in, and a connection to each platform's display.
#include "app/displayprobe.h"

#include "calc/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <cerrno>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

namespace skyframe {

namespace {

// The platforms Qt tries, as it chooses them: its default, the desktop session's kind, then
// QT_QPA_PLATFORM, then -platform; several are separated by ";", each may carry ":options".
QString requestedPlatforms(const DisplayRequest &request)
{
    if (request.platform)
        return *request.platform;
    if (const QString variable = qEnvironmentVariable("QT_QPA_PLATFORM"); !variable.isEmpty())
        return variable;
    // Qt's own default on Linux, after the session's kind.
    const QString session = qEnvironmentVariable("XDG_SESSION_TYPE");
    const QString desktops = (qEnvironmentVariable("XDG_CURRENT_DESKTOP") + QLatin1Char(' ')
                              + qEnvironmentVariable("XDG_SESSION_DESKTOP"))
                                 .toLower();
    // Qt keeps to X under a GNOME Wayland session.
    if (session == QLatin1String("wayland") && !desktops.contains(QLatin1String("gnome")))
        return QStringLiteral("wayland;xcb");
    return QStringLiteral("xcb");
}

// The platform plugins' names, from their metadata (no plugin is loaded), where Qt looks.
QStringList installedPlatforms(const DisplayRequest &request)
{
    QStringList folders { request.pluginPath.isEmpty()
                              ? qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                              : request.pluginPath };
    for (const QString &path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    QStringList names;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files)) {
            const QPluginLoader plugin(dir.filePath(file));
            const QJsonArray keys = plugin.metaData()
                                        .value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const auto &key : keys) {
                const QString name = key.toString().toLower();
                if (!name.isEmpty() && !names.contains(name))
                    names << name;
            }
        }
    }
    names.sort();
    return names;
}

// The connection, when the X server answers.
std::optional<HeldDisplay> xConnection(const QString &display)
{
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t *connection
        = xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    if (xcb_connection_has_error(connection) == 0)
        return HeldDisplay(connection);
    xcb_disconnect(connection);
    return std::nullopt;
}

// The compositor's socket, where the Wayland client library looks for it.
bool waylandAnswers()
{
    // A connection handed down by the compositor itself.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    if (!name.startsWith(QLatin1Char('/'))) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        name = runtime + QLatin1Char('/') + name;
    }
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // A compositor too busy to accept at once is still there.
    const bool answers
        = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return answers;
}

// The platform's display when it answers; platforms without one (offscreen, a frame buffer) are
// left to Qt.
std::optional<HeldDisplay> answeringDisplay(const QString &platform, const DisplayRequest &request)
{
    if (platform == QLatin1String("xcb"))
        return xConnection(request.display.isEmpty() ? qEnvironmentVariable("DISPLAY")
                                                     : request.display);
    if (platform.startsWith(QLatin1String("wayland")) && !waylandAnswers())
        return std::nullopt;
    return HeldDisplay();
}

QString quoted(const QString &text)
{
    return QString::fromStdString(quotedText(text.toStdString()));
}

} // namespace

HeldDisplay::HeldDisplay(HeldDisplay &&other) noexcept
    : m_connection(std::exchange(other.m_connection, nullptr))
{
}

HeldDisplay &HeldDisplay::operator=(HeldDisplay &&other) noexcept
{
    if (this != &other) {
        release();
        m_connection = std::exchange(other.m_connection, nullptr);
    }
    return *this;
}

void HeldDisplay::release()
{
    if (m_connection)
        xcb_disconnect(std::exchange(m_connection, nullptr));
}

DisplayProbe probeDisplay(const DisplayRequest &request)
{
    const QString requested = requestedPlatforms(request);
    const QStringList installed = installedPlatforms(request);
    bool known = false;
    for (const QString &entry : requested.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString platform = entry.section(QLatin1Char(':'), 0, 0).toLower();
        if (!installed.contains(platform))
            continue;
        known = true;
        if (std::optional<HeldDisplay> display = answeringDisplay(platform, request))
            return { std::nullopt, std::move(*display) };
    }
    if (!known)
        return { QStringLiteral("no platform '%1': the platforms here are %2")
                     .arg(quoted(requested), installed.join(QStringLiteral(", "))),
                 {} };
    return { QStringLiteral("no display: start it from a desktop session"), {} };
}

} // namespace skyframe
