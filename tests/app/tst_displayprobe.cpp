// The display tried before Qt opens it, on a real X server and under a real Wayland compositor:
// a display that is there answers, wherever its name comes from, and one that is not does not.
#include "app/displayprobe.h"

#include <QTest>

using namespace skyframe;

class DisplayProbeTest : public QObject {
    Q_OBJECT

private slots:
    void xServer()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        QCOMPARE(probeDisplay({ QStringLiteral("xcb"), {}, {} }).problem, std::nullopt);
        QCOMPARE(
            probeDisplay({ QStringLiteral("xcb"), qEnvironmentVariable("DISPLAY"), {} }).problem,
            std::nullopt);
        QCOMPARE(probeDisplay({ QStringLiteral("xcb"), QStringLiteral(":9755"), {} }).problem,
                 QString("no display: start it from a desktop session"));
    }

    void waylandCompositor()
    {
        const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (name.isEmpty())
            QSKIP("needs a Wayland compositor");
        const DisplayRequest wayland { QStringLiteral("wayland"), {}, {} };
        QCOMPARE(probeDisplay(wayland).problem, std::nullopt);
        // Named by its whole path.
        qputenv("WAYLAND_DISPLAY",
                (qEnvironmentVariable("XDG_RUNTIME_DIR") + '/' + name).toLocal8Bit());
        QCOMPARE(probeDisplay(wayland).problem, std::nullopt);
        qputenv("WAYLAND_DISPLAY", "no-such-compositor");
        QCOMPARE(probeDisplay(wayland).problem,
                 QString("no display: start it from a desktop session"));
        // Qt falls back to the next platform in the list.
        QCOMPARE(probeDisplay({ QStringLiteral("wayland;offscreen"), {}, {} }).problem,
                 std::nullopt);
        qputenv("WAYLAND_DISPLAY", name.toLocal8Bit());
    }
};

QTEST_GUILESS_MAIN(DisplayProbeTest)
#include "tst_displayprobe.moc"
