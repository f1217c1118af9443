// Skyframe: a calculator for photographing the Moon, planets and deep-sky objects.
#include "window/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    skyframe::setUpApplication(app);
    return skyframe::runApplication(app);
}
