// A stored window place brought within reach: left alone while a grip of the title bar is on a
// screen, else moved onto the nearest screen, wholly where the window fits.
#include "desktop/screenplace.h"

#include <QTest>

using namespace skyframe;

class ScreenPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void reachablePosition_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QPoint>("expected");
        const QList<QRect> one { { 0, 0, 1920, 1080 } };
        // Side by side, the right one lower and smaller; a panel takes the top 30 of the left.
        const QList<QRect> two { { 0, 30, 1920, 1050 }, { 1920, 200, 1280, 800 } };
        const QSize size(600, 400);

        QTest::newRow("wholly on the screen")
            << QRect({ 100, 100 }, size) << one << QPoint(100, 100);
        QTest::newRow("most of it off, a grip of the title bar on")
            << QRect({ -580, 1060, 600, 400 }) << one << QPoint(-580, 1060);
        QTest::newRow("title bar above the screen, as Wayland reports it")
            << QRect({ -3, -30 }, size) << one << QPoint(0, 0);
        QTest::newRow("title bar half above the screen")
            << QRect({ 50, -10 }, size) << one << QPoint(50, 0);
        QTest::newRow("less than a grip left on the screen")
            << QRect({ -590, 300 }, size) << one << QPoint(0, 300);
        QTest::newRow("far off below and left")
            << QRect({ -3000, 90000 }, size) << one << QPoint(0, 680);
        QTest::newRow("larger than the screen, by its top left corner")
            << QRect({ 2500, 100, 3000, 2000 }) << one << QPoint(0, 0);
        QTest::newRow("under the panel of the left screen")
            << QRect({ 100, 10 }, size) << two << QPoint(100, 30);
        QTest::newRow("on the right screen")
            << QRect({ 2000, 300 }, size) << two << QPoint(2000, 300);
        QTest::newRow("above the right screen, onto it")
            << QRect({ 2500, 100 }, size) << two << QPoint(2500, 200);
        QTest::newRow("right of every screen, onto the right one")
            << QRect({ 5000, 400 }, size) << two << QPoint(2600, 400);
        QTest::newRow("below both, the left one nearer")
            << QRect({ 1800, 1500 }, size) << two << QPoint(1320, 680);
        QTest::newRow("no screens at all")
            << QRect({ -3, -30 }, size) << QList<QRect>() << QPoint(-3, -30);
    }
    void reachablePosition()
    {
        QFETCH(QRect, frame);
        QFETCH(QList<QRect>, areas);
        QTEST(skyframe::reachablePosition(frame, 20, areas), "expected");
    }
};

QTEST_GUILESS_MAIN(ScreenPlaceTest)
#include "tst_screenplace.moc"
