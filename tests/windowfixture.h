// A settings window for tests: a temporary working folder holding the data files the test gives,
// a temporary settings folder, and the error box collecting its messages instead of blocking.
#pragma once

#include "window/Optic.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

struct DataFiles {
    // Each file's bytes; nothing means the file is missing.
    std::optional<QByteArray> sensors = QByteArray("Test camera\r\n1000\r\n1000\r\n9\r\n9\r\n");
    std::optional<QByteArray> objects = QByteArray("SOLAR SYSTEM\r\n\r\nMoon\r\nm31\r\n");
    std::optional<QByteArray> optics = QByteArray("Test scope\r\n203.2\r\n2032\r\n");
    std::optional<QByteArray> settings; // skycalcs.INI
    // Run before the window is created, with the working folder and the settings file's path,
    // for files that are no plain bytes (a pipe, a link).
    std::function<void(const QString &work, const QString &settingsFile)> prepare = {};
};

namespace skyframe {
class FrameView;
class FrameViewHost;
class PickList;
} // namespace skyframe

class WindowFixture {
public:
    // With SKYFRAME_TEST_FRAME_VIEW set, the frame view follows the window as in the program.
    explicit WindowFixture(const DataFiles &files = DataFiles {});
    ~WindowFixture();

    skyframe::TConfigform &form() { return *m_form; }
    skyframe::TConfigform *operator->() { return m_form.get(); }
    // Shows the window and waits for its first focus.
    bool show();
    // The messages shown since the last call.
    QStringList takeErrors();
    QString settingsPath() const;
    QString workPath() const { return m_work.path(); }
    QString readSettings() const;
    QString configPath() const { return m_config.path(); }
    // Null unless the frame view follows the window.
    skyframe::FrameViewHost *frameHost() const { return m_frameHost; }

    // The example data file of the program.
    static QByteArray exampleFile(const QString &name);

private:
    QTemporaryDir m_work;
    QTemporaryDir m_config;
    QString m_oldCurrent;
    QByteArray m_oldConfigHome;
    QStringList m_errors;
    std::unique_ptr<skyframe::TConfigform> m_form;
    skyframe::FrameViewHost *m_frameHost = nullptr;
};

// The frame view once it is built (after the first focus), null when it never is.
skyframe::FrameView *frameView(const WindowFixture &window);
// The user's pick of a list's item by its name; the frame view follows before it returns.
void pick(skyframe::PickList *list, const QString &name);
