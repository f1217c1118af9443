// The report: the windows' own code, offscreen, printed as text.
#include "app/report.h"

#include "app/application.h"
#include "frameview/FrameView.h"
#include "settingswindow/Optic.h"
#include "settingswindow/controls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>

namespace skyframe {

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Every label and box a window shows, in the order they were made, as "name: text". A new
// line of a window is reported as soon as the window shows it.
void printTexts(const QWidget &window)
{
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // A spin box is told by its own name, not its inner edit's.
        if (widget->objectName().isEmpty() || !widget->isVisibleTo(&window)
            || qobject_cast<const QAbstractSpinBox *>(widget->parentWidget()))
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            text = label->text();
        else if (const auto *box = qobject_cast<const QLineEdit *>(widget))
            text = box->text();
        else if (const auto *spinBox = qobject_cast<const QAbstractSpinBox *>(widget))
            text = spinBox->text();
        else
            continue;
        // One line a control: a wrapped or multi-line text is joined with spaces.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        print(stdout, widget->objectName() + QStringLiteral(": ") + text + QLatin1Char('\n'));
    }
}

} // namespace

int runReport(int argc, char *argv[], const ReportRequest &request)
{
    // No display is needed and no window appears on one; the platform's own notes on that are
    // no part of the report.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            print(stderr, text + QLatin1Char('\n'));
    });
    QApplication app(argc, argv);
    setUpApplication(app);
    // What the start would show in error boxes is said on stderr, and the report goes on.
    setErrorBox([](const QString &text) {
        print(stderr, QStringLiteral("skyframe: ") + text + QLatin1Char('\n'));
    });
    TConfigform form;
    form.show();
    form.activateWindow();
    // The first focus runs the settings window's last steps of start-up.
    QApplication::processEvents();
    FrameView view(form);
    view.restoreSettings();
    bool refused = false;
    if (request.at && !view.sky().setWhen(*request.at))
        refused = true;
    if (request.place && !view.sky().setPlace(*request.place))
        refused = true;
    // Refused input ends the report; a local time the zone skips or repeats goes on, taken with
    // the same words.
    const QString words = view.findChild<QLabel *>(QStringLiteral("skyRefusal"))->text();
    if (!words.isEmpty())
        print(stderr, QStringLiteral("skyframe: ") + words + QLatin1Char('\n'));
    if (refused)
        return 2;
    view.show();
    view.refresh();
    view.sky().finishBestDates();
    printTexts(form);
    printTexts(view);
    return 0;
}

} // namespace skyframe
