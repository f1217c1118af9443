// Start-up of the program.
#include "app/application.h"

#include "calc/numtext.h"
#include "frameview/FrameViewHost.h"
#include "settingswindow/About.h"
#include "settingswindow/Optic.h"

#include <QApplication>
#include <QLocale>

namespace skyframe {

namespace {

// Reads the separator again whenever the locale is announced to have changed.
class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application object sees the events of other objects too. The test for
        // qApp lets one announcement renew the separator once, not again for a widget's own
        // LocaleChange.
        if (event->type() == QEvent::LocaleChange && watched == qApp)
            readDecimalSeparator();
        // The event is not swallowed, so its receiver still handles it.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void readDecimalSeparator()
{
    const QString symbol = QLocale::system().decimalPoint();
    numtext::setDecimalSeparator(symbol.isEmpty() ? u'.' : char16_t(symbol.front().unicode()));
}

void setUpApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("skyframe"));
    QApplication::setDesktopFileName(QStringLiteral("skyframe"));
    QApplication::setWindowIcon(programIcon());
    readDecimalSeparator();
    // The application is the watcher's parent and deletes it.
    app.installEventFilter(new LocaleWatcher(&app));
}

int runApplication(QApplication &app)
{
    // On the stack, so the window lives through the event loop and is destroyed before the
    // caller's application object.
    TConfigform form;
    new FrameViewHost(form); // the settings window owns it
    form.show();
    form.activateWindow();
    return app.exec();
}

} // namespace skyframe
