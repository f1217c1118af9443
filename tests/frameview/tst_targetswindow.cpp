// The Targets window: what it says without a place, the night's rows from its worker thread in
// the ranking and sorted by a column, and a window closed while the night is worked out.
#include "frameview/TargetsWindow.h"
#include "sky/timeplace.h"

#include "../fixture/skylines.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using namespace skyframe;
using skyframe::fixture::skyLines;

namespace {

const sky::Place berlin { 52.52, 13.40, 34 };
const sky::TargetSetup setup { 400, { 22.56, 15.04 }, 0.15 };
const double october = sky::julianDay({ 2026, 10, 15, 12, 0, 0 });

// The rows' objects by their designations.
QString rows(const sky::Catalogue &c, TargetsModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << QString::fromStdString(c.objects()[model.objectAt(row)].name);
    return names.join(QLatin1Char('|'));
}

} // namespace

class TargetsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAPlaceItSaysSo()
    {
        const sky::Catalogue c(skyLines);
        TargetsWindow w;
        w.showNight(&c, october, std::nullopt, setup);
        QCOMPARE(w.status(), QStringLiteral("Set the place in the frame view"));
        QCOMPARE(w.model().rowCount(), 0);
    }

    // The rows come from the worker in the core's ranking; a column's head sorts them.
    void nightRankedThenSorted()
    {
        const sky::Catalogue c(skyLines);
        TargetsWindow w;
        sky::TargetFilter all;
        all.fillLow = all.fillHigh = std::nullopt;
        all.panels = std::nullopt;
        all.minHours = std::nullopt;
        w.model().setFilter(all);
        w.showNight(&c, october, berlin, setup);
        QTRY_VERIFY(w.model().rowCount() > 0);
        const sky::Tonight night = sky::tonight(c, october, berlin, sky::wellPlaced);
        QStringList ranked;
        for (std::size_t i : sky::rankTargets(c, night, sky::targetFrames(c, setup), all))
            ranked << QString::fromStdString(c.objects()[i].name);
        QCOMPARE(rows(c, w.model()), ranked.join(QLatin1Char('|')));
        QCOMPARE(w.status(), QStringLiteral("%1 objects").arg(ranked.size()));
        w.findChild<QTableView *>(QStringLiteral("targetsTable"))
            ->sortByColumn(0, Qt::AscendingOrder);
        ranked.sort();
        QCOMPARE(rows(c, w.model()), ranked.join(QLatin1Char('|')));
    }

    // The search box, key by key, narrows the rows to the objects a name stands for or whose
    // names begin with it, whatever the filters hide; an empty box gives the filters' rows back.
    void searchAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("Messier prefix") << "M"
                                        << "NGC 1976|NGC 224|NGC 5194";
        QTest::newRow("Messier number") << "m 5"
                                        << "NGC 5194";
        QTest::newRow("NGC prefix") << "NGC 7"
                                    << "NGC 7000";
        QTest::newRow("leading zeros, whole") << "NGC0224"
                                              << "NGC 224";
        QTest::newRow("common name prefix") << "andromeda g"
                                            << "NGC 224";
        QTest::newRow("never rises here") << "47 Tuc"
                                          << "NGC 104";
        QTest::newRow("Caldwell prefix") << "C 10"
                                         << "NGC 104";
        QTest::newRow("no such name") << "zzz"
                                      << "";
        QTest::newRow("no letters") << " - "
                                    << "";
    }
    void searchAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        const sky::Catalogue c(skyLines);
        TargetsWindow w;
        w.showNight(&c, october, berlin, setup);
        QTRY_VERIFY(w.model().night());
        const QString filtered = rows(c, w.model());
        auto *box = w.findChild<QLineEdit *>(QStringLiteral("targetsSearch"));
        QTest::keyClicks(box, typed);
        QStringList names = rows(c, w.model()).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        names.sort();
        QCOMPARE(names.join(QLatin1Char('|')), found);
        box->clear();
        QCOMPARE(rows(c, w.model()), filtered);
    }

    // A window closed while its night is worked out takes no rows after it has gone.
    void closedWhileWorking()
    {
        const sky::Catalogue c(skyLines);
        QPointer<TargetsWindow> w = new TargetsWindow;
        w->showNight(&c, october, berlin, setup);
        delete w;
        QCoreApplication::processEvents();
        QVERIFY(w.isNull());
        // A second night asked before the first one's rows arrive: only the second is shown.
        TargetsWindow kept;
        int shown = 0;
        connect(&kept, &TargetsWindow::nightShown, [&] { ++shown; });
        kept.showNight(&c, october, berlin, setup);
        kept.showNight(&c, october + 100, berlin, setup);
        QTRY_COMPARE(shown, 1);
        QCOMPARE(kept.model().night()->jd, october + 100);
    }
};

QTEST_MAIN(TargetsWindowTest)
#include "tst_targetswindow.moc"
