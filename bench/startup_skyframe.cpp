// The program's start-up as main() runs it, ended at the first focus.
#include "firstfocus.h"
#include "window/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    skyframe::setUpApplication(app);
    QuitAtFirstFocus quit;
    app.installEventFilter(&quit);
    return skyframe::runApplication(app);
}
