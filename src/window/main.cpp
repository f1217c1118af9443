// Skyframe: a calculator for photographing the Moon, planets and deep-sky objects.
#include "window/application.h"
#include "window/commandline.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    std::optional<skyframe::ReportRequest> report;
    if (const auto status = skyframe::handleCommandLine(argc, argv, &report))
        return *status;
    if (report)
        return skyframe::runReport(argc, argv, *report);
    QApplication app(argc, argv);
    skyframe::setUpApplication(app);
    return skyframe::runApplication(app);
}
