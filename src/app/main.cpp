// Skyframe: a calculator for photographing the Moon, planets and deep-sky objects.
#include "app/application.h"
#include "app/commandline.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    skyframe::CommandLineOutcome commandLine = skyframe::handleCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    if (commandLine.report)
        return skyframe::runReport(argc, argv, *commandLine.report);
    if (commandLine.targets)
        return skyframe::runTargets(argc, argv, *commandLine.targets);
    QApplication app(argc, argv);
    // Qt holds its own connection now.
    commandLine.display.release();
    skyframe::setUpApplication(app);
    return skyframe::runApplication(app);
}
