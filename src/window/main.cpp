// Skyframe: a calculator for photographing the Moon, planets and deep-sky objects.
#include "window/application.h"
#include "window/commandline.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const auto status = skyframe::handleCommandLine(argc, argv))
        return *status;
    QApplication app(argc, argv);
    skyframe::setUpApplication(app);
    return skyframe::runApplication(app);
}
