// The user-event entry through which every handler of a user action runs, and the error box it
// shows the program's errors in.
#include "settingswindow/controls.h"

#include "calc/errors.h"
#include "desktop/useractions.h"
#include "settingswindow/palette.h"

#include <QApplication>
#include <QMessageBox>

namespace skyframe {

namespace {

ErrorBox &errorBox()
{
    static ErrorBox box = [](const QString &text) {
        QMessageBox message(QMessageBox::Critical, QStringLiteral("Skyframe Suite"), text,
                            QMessageBox::Ok, QApplication::activeWindow());
        message.setTextFormat(Qt::PlainText);
        applyLightLook(message);
        message.exec();
    };
    return box;
}

} // namespace

void setErrorBox(ErrorBox box)
{
    errorBox() = std::move(box);
}

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showError(const QString &message)
{
    errorBox()(errorBoxText(message));
}

bool runUserEvent(const Handler &handler)
{
    // The outermost entry is the user's action; the entries inside it are its writes' handlers.
    static int depth = 0;
    ++depth;
    bool done = false;
    // No exception may cross Qt's event dispatch: everything the program raises ends here.
    try {
        handler();
        done = true;
    } catch (const std::exception &error) {
        const std::string_view message = errorMessage(error);
        showError(QString::fromUtf8(message.data(), qsizetype(message.size())));
    }
    if (--depth == 0)
        emit UserActions::instance().ended();
    return done;
}

} // namespace skyframe
