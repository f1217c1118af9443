// The program's start-up as main() runs it, ended at the first focus.
#include "app/application.h"
#include "firstfocus.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    skyframe::setUpApplication(app);
    QuitAtFirstFocus quit;
    app.installEventFilter(&quit);
    return skyframe::runApplication(app);
}
