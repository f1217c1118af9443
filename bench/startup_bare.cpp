// The floor of start-up: a bare Qt program showing a window of as many plain widgets as the
// settings window has controls, ended at the first focus.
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
    window.setFixedSize(640, 240);
    for (int i = 0; i < controls; ++i) {
        auto *label = new QLabel(QStringLiteral("Label %1").arg(i), &window);
        label->setGeometry((i % 8) * 80, (i / 8) * 20, 76, 18);
    }
    QuitAtFirstFocus quit;
    app.installEventFilter(&quit);
    window.show();
    window.activateWindow();
    return app.exec();
}
