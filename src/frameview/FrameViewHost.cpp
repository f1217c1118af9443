// The frame view's host: the view built after the settings window's first focus, F3, F4, F6
// and F7.
#include "frameview/FrameViewHost.h"

#include "settingswindow/Optic.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include <functional>
#include <utility>

namespace skyframe {

namespace {

// Shown, no longer minimised, and in front of the other windows.
void bringUp(QWidget &window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
}

// A key of the window's own, wherever its focus is inside it.
void onKey(QWidget &window, Qt::Key key, const QObject *context, std::function<void()> action)
{
    auto *shortcut = new QShortcut(QKeySequence(key), &window);
    QObject::connect(shortcut, &QShortcut::activated, context, std::move(action));
}

} // namespace

FrameViewHost::FrameViewHost(TConfigform &settings, std::chrono::milliseconds delay)
    : QObject(&settings), m_settings(settings), m_delay(delay)
{
    settings.installEventFilter(this);
    onKey(settings, Qt::Key_F3, this, [this] { toggle(); });
    onKey(settings, Qt::Key_F6, this, [this] { focusView(); });
    onKey(settings, Qt::Key_F7, this, [this] { showEquipment(); });
}

FrameViewHost::~FrameViewHost()
{
    if (m_view)
        m_view->saveSettings();
}

void FrameViewHost::toggle()
{
    if (!m_view)
        build();
    if (m_view->isVisible() && !m_view->isMinimized()) {
        const bool active = m_view->isActiveWindow();
        m_view->close();
        // F3 in the view hands the keyboard back to the settings window.
        if (active)
            m_settings.activateWindow();
    } else {
        bringUp(*m_view);
    }
}

void FrameViewHost::focusView()
{
    if (!m_view)
        build();
    bringUp(*m_view);
    m_view->activateWindow();
}

void FrameViewHost::showEquipment()
{
    if (!m_view)
        build();
    m_view->showEquipment();
}

void FrameViewHost::focusSettings()
{
    bringUp(m_settings);
    m_settings.activateWindow();
}

bool FrameViewHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_settings) {
        if (event->type() == QEvent::WindowActivate && !m_buildQueued) {
            m_buildQueued = true;
            QTimer::singleShot(m_delay, this, [this] { build(); });
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && m_view) {
            // The settings window closed: the program ends with the view left as it was.
            m_view->saveSettings();
            m_view->hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FrameViewHost::build()
{
    if (m_view)
        return;
    m_view = std::make_unique<FrameView>(m_settings);
    onKey(*m_view, Qt::Key_F3, this, [this] { toggle(); });
    onKey(*m_view, Qt::Key_F6, this, [this] { focusSettings(); });
    onKey(*m_view, Qt::Key_F4, this, [this] { m_view->showTargets(); });
    onKey(*m_view, Qt::Key_F7, this, [this] { m_view->showEquipment(); });
    // What the editor saved is in the settings window's lists at once.
    m_view->onEquipmentSaved([this] { m_settings.reloadDataFiles(); });
    if (!m_view->restoreSettings())
        m_view->placeBeside();
    if (m_view->wasOpen())
        m_view->show();
    if (m_view->wasOpen() && m_view->targetsWereOpen())
        m_view->showTargets(false);
    // Without a file the next start opens it beside again: nothing to write unless it changes.
    m_view->takeAsSaved();
}

} // namespace skyframe
