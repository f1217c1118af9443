// The report: the windows' own code, offscreen, printed as text.
#include "app/report.h"

#include "app/application.h"
#include "app/commandline.h"
#include "calc/errors.h"
#include "frameview/DeepSky.h"
#include "frameview/FrameExposure.h"
#include "frameview/FrameView.h"
#include "settingswindow/Optic.h"
#include "settingswindow/controls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace skyframe {

namespace {

// One line of the report whatever its text holds: a wrapped or multi-line text joined with
// spaces, and a control character of a data file, the catalogue or a photograph's credit shown
// as the error boxes show it, so that it neither breaks the line nor commands the terminal.
QString reportLine(const QString &name, QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name + QStringLiteral(": ") + QString::fromStdString(visibleText(text.toStdString()))
        + QLatin1Char('\n');
}

// The lines the report gives in place of a control's text, by the control's name.
using Instead = std::map<QString, std::vector<std::pair<QString, QString>>>;

// Every label and box a window shows, in the order they were made, as "name: text". A new
// line of a window is reported as soon as the window shows it.
QString windowTexts(const QWidget &window, const Instead &instead = {})
{
    QString lines;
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
        const auto given = instead.find(widget->objectName());
        if (given == instead.end()) {
            lines += reportLine(widget->objectName(), text);
            continue;
        }
        for (const auto &[name, line] : given->second)
            lines += reportLine(name, line);
    }
    return lines;
}

} // namespace

int withWindows(int argc, char *argv[], const ReportRequest &request,
                const std::function<int(TConfigform &, FrameView &)> &job)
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
    // The catalogue and the photographs' index read, and shown.
    programReads().finish();
    return job(form, view);
}

int runReport(int argc, char *argv[], const ReportRequest &request)
{
    return withWindows(argc, argv, request, [](TConfigform &form, FrameView &view) {
        // The exposure advice as the user opens it.
        view.exposure().setOpen(true);
        view.refresh();
        view.sky().finishBestDates();
        // What the cameras' noise facts file refused is said as the start's error boxes are.
        const QString notes = view.exposure().fileNote();
        for (const QString &note : notes.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            print(stderr, QStringLiteral("skyframe: ") + note + QLatin1Char('\n'));
        // The view lists the first panels; the report gives every one, also as J2000.
        const SkyTexts &deepSky = view.skyTexts();
        const Instead panels {
            { QStringLiteral("panelCentres"),
              { { QStringLiteral("panelCentres"), deepSky.allPanelCentres() } } },
            { QStringLiteral("panelCoordinates"),
              { { QStringLiteral("panelCoordinatesJ2000"), deepSky.panelCoordinatesJ2000() },
                { QStringLiteral("panelCoordinates"), deepSky.allPanelCoordinates() } } },
        };
        return printResult(windowTexts(form) + windowTexts(view, panels), "report");
    });
}

} // namespace skyframe
