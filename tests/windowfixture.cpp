// The window fixture of the tests.
#include "windowfixture.h"

#include "window/FrameView.h"
#include "window/controls.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

using skyframe::FrameViewHost;

namespace {

// A file that cannot be opened or a short write ends the whole test run through qFatal, so no test
// goes on with incomplete data.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Runs the events queued, and those they queue in turn, until `done`: quicker than qWaitFor's
// naps when the events are already there, which they are on the offscreen platform.
template<typename Done> bool settle(Done done)
{
    // The condition is tested before each pass, so one that already holds costs no event
    // processing. After 50 passes without success, qWaitFor takes over with its default timeout.
    for (int pass = 0; pass < 50; ++pass) {
        if (done())
            return true;
        QCoreApplication::processEvents();
    }
    return QTest::qWaitFor(done);
}

} // namespace

WindowFixture::WindowFixture(const DataFiles &files)
    : m_oldCurrent(QDir::currentPath()), m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
{
    const QString work = m_work.path();
    // An unset optional leaves the file missing, while an empty byte array creates an empty file.
    if (files.sensors)
        writeFile(work + "/sensordata.txt", *files.sensors);
    if (files.objects)
        writeFile(work + "/objdata.txt", *files.objects);
    if (files.optics)
        writeFile(work + "/optidata.txt", *files.optics);
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // Opening a file for writing does not create its folder. With neither settings nor prepare,
    // the folder stays missing.
    if (files.settings || files.prepare)
        QDir().mkpath(m_config.path() + "/skyframe");
    if (files.settings)
        writeFile(settingsPath(), *files.settings);
    // Runs after the plain files are written, so it can replace any of them.
    if (files.prepare)
        files.prepare(work, settingsPath());
    QDir::setCurrent(work);
    // Installed before the form exists, so that messages raised during its construction are
    // collected too.
    skyframe::setErrorBox([this](const QString &text) { m_errors << text; });
    m_form = std::make_unique<skyframe::TConfigform>();
    if (qEnvironmentVariableIsSet("SKYFRAME_TEST_FRAME_VIEW"))
        m_frameHost = new FrameViewHost(*m_form, std::chrono::milliseconds(0));
}

WindowFixture::~WindowFixture()
{
    // The form goes first, while the error handler that captures this fixture, the working folder
    // and the environment are still in place.
    m_form.reset();
    skyframe::setErrorBox([](const QString &text) { qWarning("error box: %s", qPrintable(text)); });
    // Leave the temporary folder before the m_work member, destroyed after this body, removes it.
    QDir::setCurrent(m_oldCurrent);
    if (m_oldConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

bool WindowFixture::show()
{
    m_form->show();
    m_form->activateWindow();
    if (!QTest::qWaitForWindowActive(m_form.get()))
        return false;
    if (!m_frameHost)
        return true;
    // The frame view opens after the first focus without taking it. Qt's offscreen platform
    // activates every window it shows, so the focus is handed back as X would have left it.
    const FrameViewHost *host = m_frameHost;
    if (!settle([host] { return host->view(); }))
        return false;
    if (!host->view()->isVisible() || QGuiApplication::platformName() != QLatin1String("offscreen"))
        return true;
    // Wait until the view has taken the focus; handing it back earlier could let the view's
    // activation arrive last.
    if (!settle([host] { return host->view()->isActiveWindow(); }))
        return false;
    m_form->activateWindow();
    return settle([this] { return m_form->isActiveWindow(); });
}

QStringList WindowFixture::takeErrors()
{
    // Leaves the list empty, so a second call in a row returns nothing unless new messages came
    // in.
    return std::exchange(m_errors, {});
}

QString WindowFixture::settingsPath() const
{
    return m_config.path() + "/skyframe/skycalcs.INI";
}

QString WindowFixture::readSettings() const
{
    QFile file(settingsPath());
    // A missing or unreadable file gives an empty string, just as an empty one does.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray WindowFixture::exampleFile(const QString &name)
{
    QFile file(qEnvironmentVariable("SKYFRAME_SOURCE_DIR") + "/data/" + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read example file %s", qPrintable(name));
    return file.readAll();
}

skyframe::FrameView *frameView(const WindowFixture &window)
{
    const FrameViewHost *host = window.frameHost();
    if (!host || !QTest::qWaitFor([host] { return host->view(); }))
        return nullptr;
    return host->view();
}

void pick(skyframe::PickList *list, const QString &name)
{
    const int index = list->findText(name);
    // On an unknown name this fails the test but returns only from pick, so the caller's next
    // lines still run.
    QVERIFY2(index >= 0, qPrintable(name));
    list->setCurrentIndex(index);
    // Setting the index in code does not emit activated, which Qt keeps for the user's choice, so
    // it is emitted by hand, even when the item was already current.
    emit list->activated(index);
    QCoreApplication::processEvents();
}
