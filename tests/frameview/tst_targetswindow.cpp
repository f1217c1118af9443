// The Targets window: what it says without a place, the night's rows from its worker thread in
// the ranking and sorted by a column, and a window closed while the night is worked out.
#include "data/keyedsettings.h"
#include "frameview/FrameSettings.h"
#include "frameview/TargetsWindow.h"
#include "sky/timeplace.h"

#include "../fixture/skylines.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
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

    // The filter boxes narrow the rows as the core's filter does; a fill range that cannot hold
    // is said beside the boxes and not filtered on; a new altitude is a new night.
    void filterBoxes_data()
    {
        QTest::addColumn<QString>("types");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("panels");
        QTest::addColumn<double>("hours");
        QTest::addColumn<bool>("holds");
        QTest::newRow("defaults") << "" << 20 << 90 << 1 << 2.0 << true;
        QTest::newRow("galaxies, any size") << "G" << 0 << 1000 << 999 << 0.0 << true;
        QTest::newRow("two types") << "G, PN" << 0 << 500 << 4 << 1.0 << true;
        QTest::newRow("long nights") << "" << 0 << 1000 << 999 << 10.0 << true;
        QTest::newRow("low above high") << "" << 90 << 20 << 999 << 0.0 << false;
    }
    void filterBoxes()
    {
        QFETCH(QString, types);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, panels);
        QFETCH(double, hours);
        QFETCH(bool, holds);
        const sky::Catalogue c(skyLines);
        TargetsWindow w;
        w.findChild<QLineEdit *>(QStringLiteral("targetsTypes"))->setText(types);
        w.findChild<QSpinBox *>(QStringLiteral("targetsFillLow"))->setValue(low);
        w.findChild<QSpinBox *>(QStringLiteral("targetsFillHigh"))->setValue(high);
        w.findChild<QSpinBox *>(QStringLiteral("targetsPanels"))->setValue(panels);
        w.findChild<QDoubleSpinBox *>(QStringLiteral("targetsHours"))->setValue(hours);
        w.showNight(&c, october, berlin, setup);
        QTRY_VERIFY(w.model().night());
        sky::TargetFilter f;
        for (const QString &type : types.split(QLatin1Char(','), Qt::SkipEmptyParts))
            f.types.push_back(type.trimmed().toStdString());
        f.fillLow = holds ? std::optional<double>(low / 100.0) : std::nullopt;
        f.fillHigh = holds ? std::optional<double>(high / 100.0) : std::nullopt;
        f.panels = panels;
        f.minHours = hours;
        const sky::Tonight night = sky::tonight(c, october, berlin, sky::wellPlaced);
        QStringList ranked;
        for (std::size_t i : sky::rankTargets(c, night, sky::targetFrames(c, setup), f))
            ranked << QString::fromStdString(c.objects()[i].name);
        QCOMPARE(rows(c, w.model()), ranked.join(QLatin1Char('|')));
        QCOMPARE(w.fillWord().isEmpty(), holds);
        w.findChild<QSpinBox *>(QStringLiteral("targetsAltitude"))->setValue(45);
        QTRY_COMPARE(w.model().night() ? w.model().night()->altitude : 0.0, 45.0);
    }

    // The filters go into frame.conf's keys and come back; a kept value a box cannot take gives
    // the box's default.
    void filtersKept_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("restored");
        QTest::newRow("as kept") << ""
                                 << ""
                                 << "G,PN|30|120|4|40|3.5";
        QTest::newRow("panels not a number") << "targetsPanels"
                                             << "abc"
                                             << "G,PN|30|120|1|40|3.5";
        QTest::newRow("panels not whole") << "targetsPanels"
                                          << "1.5"
                                          << "G,PN|30|120|1|40|3.5";
        QTest::newRow("altitude out of range") << "targetsAltitude"
                                               << "91"
                                               << "G,PN|30|120|4|30|3.5";
        QTest::newRow("negative hours") << "targetsHours"
                                        << "-1"
                                        << "G,PN|30|120|4|40|2";
        QTest::newRow("fill not a range") << "targetsFill"
                                          << "50"
                                          << "G,PN|20|90|4|40|3.5";
    }
    void filtersKept()
    {
        QFETCH(QString, key);
        QFETCH(QString, kept);
        QFETCH(QString, restored);
        KeyedSettings conf(SettingsFile("frame.conf", frameConfLimit), frameKeys());
        TargetsWindow w;
        w.findChild<QLineEdit *>(QStringLiteral("targetsTypes"))->setText(QStringLiteral("G,PN"));
        w.findChild<QSpinBox *>(QStringLiteral("targetsFillLow"))->setValue(30);
        w.findChild<QSpinBox *>(QStringLiteral("targetsFillHigh"))->setValue(120);
        w.findChild<QSpinBox *>(QStringLiteral("targetsPanels"))->setValue(4);
        w.findChild<QSpinBox *>(QStringLiteral("targetsAltitude"))->setValue(40);
        w.findChild<QDoubleSpinBox *>(QStringLiteral("targetsHours"))->setValue(3.5);
        w.keepSettings(conf);
        if (!key.isEmpty())
            conf.setValue(key.toStdString(), kept);
        // The size and place too, where today's screens hold them.
        conf.setValue("targetsGeometry", QStringLiteral("@Rect(10 20 400 300)"));
        TargetsWindow back;
        back.restoreSettings(conf);
        QCOMPARE(QRect(back.pos(), back.size()), QRect(10, 20, 400, 300));
        const QStringList boxes {
            back.findChild<QLineEdit *>(QStringLiteral("targetsTypes"))->text(),
            QString::number(back.findChild<QSpinBox *>(QStringLiteral("targetsFillLow"))->value()),
            QString::number(back.findChild<QSpinBox *>(QStringLiteral("targetsFillHigh"))->value()),
            QString::number(back.findChild<QSpinBox *>(QStringLiteral("targetsPanels"))->value()),
            QString::number(back.findChild<QSpinBox *>(QStringLiteral("targetsAltitude"))->value()),
            QString::number(
                back.findChild<QDoubleSpinBox *>(QStringLiteral("targetsHours"))->value()),
        };
        QCOMPARE(boxes.join(QLatin1Char('|')), restored);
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
