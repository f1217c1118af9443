// The floor of start-up: a bare Qt program showing a window of the settings window's size with as
// many plain widgets as it has controls, ended at the first focus.
#include "firstfocus.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    constexpr int controls = 89;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(622, 429);
    for (int i = 0; i < controls; ++i) {
        auto *label = new QLabel(QStringLiteral("Label %1").arg(i), &window);
        label->setGeometry((i % 8) * 77, (i / 8) * 35, 75, 18);
    }
    QuitAtFirstFocus quit;
    app.installEventFilter(&quit);
    window.show();
    window.activateWindow();
    return app.exec();
}
