// The Targets window: what it says without a place, the night's rows from its worker thread in
// the ranking and sorted by a column, and a window closed while the night is worked out.
#include "data/keyedsettings.h"
#include "frameview/FramePicture.h"
#include "frameview/FrameSettings.h"
#include "frameview/TargetOutline.h"
#include "frameview/TargetsWindow.h"
#include "sky/timeplace.h"

#include "../fixture/skylines.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace skyframe;
using skyframe::fixture::skyLines;

namespace {

// Latitude comes first, then longitude. The northern latitude matters to the tests: an object near
// declination -72 culminates at 90 - 52.52 - 72, about 34 degrees below this horizon.
const sky::Place berlin { 52.52, 13.40, 34 };
// The last two members are the sensor's sides and the overlap, as the longer setup further down
// spells out when it changes only the first member.
const sky::TargetSetup setup { 400, { 22.56, 15.04 }, 0.15 };
// Julian days begin at noon, so this is a whole number, 2461329. Tests can add 1 or 100 days and
// compare the sums with == without rounding getting in the way.
const double october = sky::julianDay({ 2026, 10, 15, 12, 0, 0 });

// The rows' objects by their designations.
QString rows(const sky::Catalogue &c, TargetsModel &model)
{
    // objectAt gives an index into the catalogue's objects, so c must be the catalogue the window
    // was given. The order of the rows is kept in the joined text, and an empty model gives an
    // empty string.
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << QString::fromStdString(c.objects()[model.objectAt(row)].name);
    return names.join(QLatin1Char('|'));
}

// The core's rows for a filter, by their designations.
QString ranked(const sky::Catalogue &c, const sky::TargetFilter &f)
{
    // The night is worked out here directly, not through the window, so the expected rows do not
    // depend on the worker. It uses sky::wellPlaced as the altitude, so the two can agree only
    // while the window's altitude box is left at its default.
    const sky::Tonight night = sky::tonight(c, october, berlin, sky::wellPlaced);
    QStringList names;
    for (std::size_t i : sky::rankTargets(c, night, sky::targetFrames(c, setup), f))
        names << QString::fromStdString(c.objects()[i].name);
    return names.join(QLatin1Char('|'));
}

// Whether a colour is anywhere in a part of an image.
bool holds(const QImage &image, const QRect &part, const QColor &colour)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
    // match is exact, so a pixel blended at an edge does not count, and an empty rectangle holds
    // no colour.
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

// The window gets the catalogue by pointer, so each test that shows a night declares the catalogue
// before the window, and the window is destroyed first. showNight returns before the worker's rows
// are there. Tests therefore wait with a QTRY macro, which runs the event loop until its condition
// holds or its time is up, and only then compare rows.
class TargetsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAPlaceItSaysSo()
    {
        const sky::Catalogue c(skyLines);
        TargetsWindow w;
        // Nothing runs the event loop between this call and the checks, so the message has to be
        // set inside showNight itself.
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
        // An empty optional turns its limit off. The sky and Moon limits need no clearing, because
        // a fresh filter leaves them off.
        all.fillLow = all.fillHigh = std::nullopt;
        all.panels = std::nullopt;
        all.minHours = std::nullopt;
        // The filter goes straight into the model, past the boxes, and before there is a night.
        // The model has to hold it until the rows arrive.
        w.model().setFilter(all);
        w.showNight(&c, october, berlin, setup);
        // This wait needs at least one ranked object in the fixture; with none it would run out of
        // time and fail.
        QTRY_VERIFY(w.model().rowCount() > 0);
        const sky::Tonight night = sky::tonight(c, october, berlin, sky::wellPlaced);
        QStringList ranked;
        for (std::size_t i : sky::rankTargets(c, night, sky::targetFrames(c, setup), all))
            ranked << QString::fromStdString(c.objects()[i].name);
        QCOMPARE(rows(c, w.model()), ranked.join(QLatin1Char('|')));
        QCOMPARE(w.status(), QStringLiteral("%1 objects").arg(ranked.size()));
        // The tests reach the widgets by object name. findChild gives null for an unknown name, so
        // renaming a widget in the window means renaming it here too.
        w.findChild<QTableView *>(QStringLiteral("targetsTable"))
            ->sortByColumn(0, Qt::AscendingOrder);
        // The sort goes by text, character by character, not by catalogue number: NGC 1976 comes
        // before NGC 224 because 1 sorts before 2. The table's first column must order its rows
        // the same way.
        ranked.sort();
        QCOMPARE(rows(c, w.model()), ranked.join(QLatin1Char('|')));
    }

    // The search box, key by key, narrows the rows to the objects a name stands for or whose
    // names begin with it, whatever the filters hide; an empty box gives the filters' rows back.
    void searchAsTyped_data()
    {
        // The test sorts what it finds before comparing, so the names in the found column must be
        // written in text order, not in the ranking's.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        // These are M 42, M 31 and M 51 under their NGC designations. An object without a Messier
        // number, such as NGC 7000, must stay out.
        QTest::newRow("Messier prefix") << "M"
                                        << "NGC 1976|NGC 224|NGC 5194";
        // Lower case and the space are both accepted, and 5 is taken as the beginning of 51.
        QTest::newRow("Messier number") << "m 5"
                                        << "NGC 5194";
        QTest::newRow("NGC prefix") << "NGC 7"
                                    << "NGC 7000";
        QTest::newRow("leading zeros, whole") << "NGC0224"
                                              << "NGC 224";
        QTest::newRow("common name prefix") << "andromeda g"
                                            << "NGC 224";
        // 47 Tucanae never comes above Berlin's horizon, so no filter setting would list it. It is
        // found only because a search looks past the filters.
        QTest::newRow("never rises here") << "47 Tuc"
                                          << "NGC 104";
        // NGC 104 is Caldwell 106, which begins with C 10.
        QTest::newRow("Caldwell prefix") << "C 10"
                                         << "NGC 104";
        QTest::newRow("no such name") << "zzz"
                                      << "";
        // A text with nothing to search for still counts as a search and finds nothing. Only an
        // empty box brings the filters' rows back.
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
        // The wait is for the night, not for rows, since the default filters are free to leave
        // none.
        QTRY_VERIFY(w.model().night());
        const QString filtered = rows(c, w.model());
        auto *box = w.findChild<QLineEdit *>(QStringLiteral("targetsSearch"));
        // Each character is its own key event, so the rows are narrowed once for every prefix on
        // the way. The comparison follows without a wait, so the narrowing has to be done within
        // the key's handling.
        QTest::keyClicks(box, typed);
        QStringList names = rows(c, w.model()).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        names.sort();
        QCOMPARE(names.join(QLatin1Char('|')), found);
        // clear() sends textChanged but not textEdited, so the rows come back only if the window
        // acts on the former.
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
        // The same numbers come back as the fallbacks in filtersKept: 20 and 90 for the fill, 1
        // panel and 2 hours.
        QTest::newRow("defaults") << "" << 20 << 90 << 1 << 2.0 << true;
        QTest::newRow("galaxies, any size") << "G" << 0 << 1000 << 999 << 0.0 << true;
        QTest::newRow("two types") << "G, PN" << 0 << 500 << 4 << 1.0 << true;
        QTest::newRow("long nights") << "" << 0 << 1000 << 999 << 10.0 << true;
        // A low end of 90 above a high end of 20 cannot hold, so the expected filter has neither
        // end.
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
        // The boxes are set before the night is asked for, so the first rows to arrive must
        // already be filtered by them.
        w.findChild<QLineEdit *>(QStringLiteral("targetsTypes"))->setText(types);
        w.findChild<QSpinBox *>(QStringLiteral("targetsFillLow"))->setValue(low);
        // A spin box silently clamps a value outside its range, so the box must reach 1000, and
        // the panels box 999, for the rows of the table to mean what they say.
        w.findChild<QSpinBox *>(QStringLiteral("targetsFillHigh"))->setValue(high);
        w.findChild<QSpinBox *>(QStringLiteral("targetsPanels"))->setValue(panels);
        w.findChild<QDoubleSpinBox *>(QStringLiteral("targetsHours"))->setValue(hours);
        w.showNight(&c, october, berlin, setup);
        QTRY_VERIFY(w.model().night());
        sky::TargetFilter f;
        // The text "G, PN" splits into "G" and " PN", and trimming takes the space off the second.
        // An empty text leaves the list of types empty.
        for (const QString &type : types.split(QLatin1Char(','), Qt::SkipEmptyParts))
            f.types.push_back(type.trimmed().toStdString());
        // The boxes hold percent and the filter fractions: 20 becomes 0.2 and 1000 becomes 10. A
        // range that cannot hold drops both ends, not just one.
        f.fillLow = holds ? std::optional<double>(low / 100.0) : std::nullopt;
        f.fillHigh = holds ? std::optional<double>(high / 100.0) : std::nullopt;
        f.panels = panels;
        f.minHours = hours;
        const sky::Tonight night = sky::tonight(c, october, berlin, sky::wellPlaced);
        QStringList ranked;
        for (std::size_t i : sky::rankTargets(c, night, sky::targetFrames(c, setup), f))
            ranked << QString::fromStdString(c.objects()[i].name);
        QCOMPARE(rows(c, w.model()), ranked.join(QLatin1Char('|')));
        QCOMPARE(w.status(), QStringLiteral("%1 objects").arg(ranked.size()));
        QCOMPARE(w.fillWord().isEmpty(), holds);
        w.findChild<QSpinBox *>(QStringLiteral("targetsAltitude"))->setValue(45);
        // The model may have no night while the new one is worked out. The 0.0 stands in for it,
        // so that the retry neither dereferences null nor matches 45 too early.
        QTRY_COMPARE(w.model().night() ? w.model().night()->altitude : 0.0, 45.0);
    }

    // The filters go into frame.conf's keys and come back; a kept value a box cannot take gives
    // the box's default.
    void filtersKept_data()
    {
        // The restored text joins the boxes in a fixed order: types, fill low, fill high, panels,
        // altitude, hours, sky and Moon. Each row spoils at most one key, so only that key's part
        // may differ from the first row's text.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("restored");
        QTest::newRow("as kept") << ""
                                 << ""
                                 << "G,PN|30|120|4|40|3.5|19.5|45";
        QTest::newRow("panels not a number") << "targetsPanels"
                                             << "abc"
                                             << "G,PN|30|120|1|40|3.5|19.5|45";
        QTest::newRow("panels not whole") << "targetsPanels"
                                          << "1.5"
                                          << "G,PN|30|120|1|40|3.5|19.5|45";
        QTest::newRow("altitude out of range") << "targetsAltitude"
                                               << "91"
                                               << "G,PN|30|120|4|30|3.5|19.5|45";
        // The default of 2.0 hours reads as 2, because QString::number writes no trailing zero.
        QTest::newRow("negative hours") << "targetsHours"
                                        << "-1"
                                        << "G,PN|30|120|4|40|2|19.5|45";
        // Both ends of the fill share one key, so a value that is not a range sends both back to
        // their defaults, 20 and 90.
        QTest::newRow("fill not a range") << "targetsFill"
                                          << "50"
                                          << "G,PN|20|90|4|40|3.5|19.5|45";
        QTest::newRow("a sky darker than any") << "targetsSky"
                                               << "25"
                                               << "G,PN|30|120|4|40|3.5||45";
        // An empty value is a proper setting here and means off. The sky and Moon boxes have no
        // default number to fall back on, so a refused value ends up the same way.
        QTest::newRow("the sky off") << "targetsSky"
                                     << ""
                                     << "G,PN|30|120|4|40|3.5||45";
        QTest::newRow("a Moon distance not a number") << "targetsMoon"
                                                      << "x"
                                                      << "G,PN|30|120|4|40|3.5|19.5|";
        QTest::newRow("a Moon beyond the far side") << "targetsMoon"
                                                    << "181"
                                                    << "G,PN|30|120|4|40|3.5|19.5|";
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
        w.findChild<QLineEdit *>(QStringLiteral("targetsSky"))->setText(QStringLiteral("19.5"));
        w.findChild<QLineEdit *>(QStringLiteral("targetsMoon"))->setText(QStringLiteral("45"));
        // This writes all the boxes, so it has to come before the row's value is put in; the other
        // way round, the spoiled key would be overwritten with a good one.
        w.keepSettings(conf);
        if (!key.isEmpty())
            conf.setValue(key.toStdString(), kept);
        // The size and place too, where today's screens hold them.
        conf.setValue("targetsGeometry", QStringLiteral("@Rect(10 20 400 300)"));
        // A second window starts from its own defaults, so whatever differs from them can only
        // have come through conf.
        TargetsWindow back;
        back.restoreSettings(conf);
        // The kept text is QSettings' form for a QRect, giving x, y, width and height in that
        // order.
        QCOMPARE(QRect(back.pos(), back.size()), QRect(10, 20, 400, 300));
        const QStringList boxes {
            back.findChild<QLineEdit *>(QStringLiteral("targetsTypes"))->text(),
            QString::number(back.findChild<QSpinBox *>(QStringLiteral("targetsFillLow"))->value()),
            QString::number(back.findChild<QSpinBox *>(QStringLiteral("targetsFillHigh"))->value()),
            QString::number(back.findChild<QSpinBox *>(QStringLiteral("targetsPanels"))->value()),
            QString::number(back.findChild<QSpinBox *>(QStringLiteral("targetsAltitude"))->value()),
            QString::number(
                back.findChild<QDoubleSpinBox *>(QStringLiteral("targetsHours"))->value()),
            back.findChild<QLineEdit *>(QStringLiteral("targetsSky"))->text(),
            back.findChild<QLineEdit *>(QStringLiteral("targetsMoon"))->text(),
        };
        QCOMPARE(boxes.join(QLatin1Char('|')), restored);
    }

    // The sky and the Moon boxes, off while empty, narrow the rows as the core's filter does; a
    // text that is no number in their range is said beside its box and not filtered on.
    void skyAndMoonBoxes_data()
    {
        QTest::addColumn<QString>("sky");
        QTest::addColumn<QString>("moon");
        QTest::addColumn<double>("brightness"); // the filter's, or 0 for off
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("skyWord");
        QTest::addColumn<QString>("moonWord");
        // A null QString compares equal to an empty one, so this matches a label with no text.
        const QString none;
        const QString skyRange = "from 10 to 23 only: not filtered";
        const QString moonRange = "from 0 to 180 only: not filtered";
        QTest::newRow("both off") << ""
                                  << "" << 0.0 << 0.0 << none << none;
        QTest::newRow("a suburban sky") << "21"
                                        << "" << 21.0 << 0.0 << none << none;
        QTest::newRow("a bright sky, with spaces") << " 19.5 "
                                                   << "" << 19.5 << 0.0 << none << none;
        QTest::newRow("far from the Moon") << ""
                                           << "100" << 0.0 << 100.0 << none << none;
        QTest::newRow("both") << "22"
                              << "90" << 22.0 << 90.0 << none << none;
        QTest::newRow("a sky darker than any") << "30"
                                               << "" << 0.0 << 0.0 << skyRange << none;
        // A refused text turns off its own filter alone: the Moon distance of 90 still applies
        // beside it. The last row checks the same the other way round.
        QTest::newRow("a sky that is no number") << "dark"
                                                 << "90" << 0.0 << 90.0 << skyRange << none;
        QTest::newRow("beyond the far side") << ""
                                             << "200" << 0.0 << 0.0 << none << moonRange;
        QTest::newRow("a negative distance") << "21"
                                             << "-5" << 21.0 << 0.0 << none << moonRange;
    }
    void skyAndMoonBoxes()
    {
        // This local has the same name as the namespace. The sky:: names below still work, because
        // the lookup before a :: passes over variables.
        QFETCH(QString, sky);
        QFETCH(QString, moon);
        QFETCH(double, brightness);
        QFETCH(double, distance);
        const sky::Catalogue c(skyLines);
        TargetsWindow w;
        // Every other filter wide open, so that these two alone narrow the rows.
        w.findChild<QSpinBox *>(QStringLiteral("targetsFillLow"))->setValue(0);
        w.findChild<QSpinBox *>(QStringLiteral("targetsFillHigh"))->setValue(1000);
        w.findChild<QSpinBox *>(QStringLiteral("targetsPanels"))->setValue(999);
        w.findChild<QDoubleSpinBox *>(QStringLiteral("targetsHours"))->setValue(0);
        w.showNight(&c, october, berlin, setup);
        QTRY_VERIFY(w.model().night());
        // The rows with both boxes empty are the baseline that shows further down whether a limit
        // took anything away.
        const QString every = rows(c, w.model());
        // An empty text sends no keys at all, so its box stays as it was, empty and off.
        QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("targetsSky")), sky);
        QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("targetsMoon")), moon);
        sky::TargetFilter f;
        f.fillLow = 0;
        // The high end of 10 is the box's 1000 percent as a fraction. The four limits here must
        // match the boxes above, or the rows would differ for reasons other than the sky and the
        // Moon.
        f.fillHigh = 10;
        f.panels = 999;
        f.minHours = 0;
        // The table writes 0 for off, so the optional is left empty and no limit of 0 is set.
        if (brightness > 0)
            f.skyBrightness = brightness;
        if (distance > 0)
            f.moonDistance = distance;
        QCOMPARE(rows(c, w.model()), ranked(c, f));
        // A filter that is on leaves some object out.
        QCOMPARE(rows(c, w.model()) != every, brightness > 0 || distance > 0);
        QCOMPARE(w.status(), QStringLiteral("%1 objects").arg(w.model().rowCount()));
        QTEST(w.findChild<QLabel *>(QStringLiteral("targetsSkyWord"))->text(), "skyWord");
        QTEST(w.findChild<QLabel *>(QStringLiteral("targetsMoonWord"))->text(), "moonWord");
    }

    // The object list's common names find their objects as the user types, besides the
    // catalogue's own names.
    void searchByTheListsNames()
    {
        const sky::Catalogue c(skyLines);
        TargetsWindow w;
        w.showNight(&c, october, berlin, setup);
        QTRY_VERIFY(w.model().night());
        auto *box = w.findChild<QLineEdit *>(QStringLiteral("targetsSearch"));
        QTest::keyClicks(box, QStringLiteral("Double"));
        // Nothing matches yet, which shows that the catalogue does not know this name by itself
        // and that the later match comes from the list.
        QCOMPARE(rows(c, w.model()), QString());
        sky::ListNames list;
        list.add("Double Cluster (NGC 869 + NGC 884)");
        // The text is still in the box and no key follows, so setting the names must run the
        // current search again.
        w.setListNames(list);
        QCOMPARE(rows(c, w.model()), QStringLiteral("NGC 869"));
        box->clear();
        QTest::keyClicks(box, QStringLiteral("d"));
        // Other objects may have names that begin with d, so this asks only that NGC 869 is among
        // the rows.
        QVERIFY(rows(c, w.model()).split(QLatin1Char('|')).contains(QStringLiteral("NGC 869")));
    }

    // A new time in the night of the rows shown takes them again, with no night worked out;
    // a new setup works out its frames alone, and a new night its night.
    void aTimeInTheSameNightTakesItsRows()
    {
        const sky::Catalogue c(skyLines);
        TargetsWindow w;
        w.showNight(&c, october, berlin, setup);
        QTRY_VERIFY(w.model().night());
        // The addresses serve as identities. If the model gives the same pointer after a later
        // showNight, the night was kept and not worked out again.
        const sky::Tonight *night = w.model().night();
        const auto *frames = w.model().frameRows().get();
        const QString shown = w.status();
        // Two hours after noon is 14:00, still in the same night.
        w.showNight(&c, october + 2.0 / 24, berlin, setup);
        QCOMPARE(w.model().night(), night);
        QCOMPARE(w.model().frameRows().get(), frames);
        QCOMPARE(w.status(), shown);
        // This lets anything a worker might have queued arrive, so that a night worked out
        // needlessly would show in the next check.
        QCoreApplication::processEvents();
        QCOMPARE(w.model().night(), night);
        const sky::TargetSetup longer { 800, setup.sensor, setup.overlap };
        // The night depends on time and place and not on the setup, so its pointer must stay while
        // the frames are replaced.
        w.showNight(&c, october + 3.0 / 24, berlin, longer);
        QTRY_VERIFY(w.model().night());
        QCOMPARE(w.model().night(), night);
        QVERIFY(w.model().frameRows().get() != frames);
        w.showNight(&c, october + 1, berlin, longer);
        // The wait relies on the model having no night from showNight until the new one arrives.
        // If it still gave out the old one, this would pass at once and the next line would see
        // the old day.
        QTRY_VERIFY(w.model().night());
        QVERIFY(w.model().night()->jd == october + 1);
    }

    // The outline: the sensor upright in the middle of its box, the ellipse along its turn from
    // the sensor's width, the sky around.
    void outlineDrawsTheEllipseAtItsTurn_data()
    {
        QTest::addColumn<double>("turn");
        QTest::newRow("along the width") << 0.0;
        // At 0 and 90 degrees a turn and its mirror image look the same. Only this row and the one
        // for -60 can tell a turn in the wrong direction.
        QTest::newRow("turned a third") << 30.0;
        QTest::newRow("across") << 90.0;
        QTest::newRow("turned back") << -60.0;
    }
    void outlineDrawsTheEllipseAtItsTurn()
    {
        QFETCH(double, turn);
        // A new QImage holds uninitialised pixels, so it is filled before anything is drawn or
        // read.
        QImage image(200, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&image);
            drawOutline(p, QRectF(0, 0, 200, 80), RowOutline { { 22.5, 15 }, 12, 3, turn });
        }
        // 80 / 15 pixels a millimetre: the sensor from x 40 to 160, the major axis 64 pixels.
        const double a = qDegreesToRadians(turn);
        // Both points lie 25 pixels from the centre. The ellipse reaches 32 pixels along its major
        // axis and 8 along its minor one, so the first is inside it and the second on bare sensor.
        // At 90 degrees they are (100, 65) and (75, 40). Since y grows downwards, a positive turn
        // is clockwise on the screen.
        const QPoint along(qRound(100 + 25 * std::cos(a)), qRound(40 + 25 * std::sin(a)));
        const QPoint across(qRound(100 - 25 * std::sin(a)), qRound(40 + 25 * std::cos(a)));
        QVERIFY(image.pixelColor(along) != pictureColour::sensor());
        QCOMPARE(image.pixelColor(across), pictureColour::sensor());
        // The sensor ends at x 40 and 160, so 20 and 180 fall in the strips on either side of it.
        QCOMPARE(image.pixelColor(20, 40), pictureColour::sky());
        QCOMPARE(image.pixelColor(180, 40), pictureColour::sky());
    }

    // Each row's designation has its object's outline beside it; a row without a size to frame
    // has none.
    void rowsShowTheirOutlines()
    {
        // The added line leaves several fields empty, and its object is the one row expected to
        // have no outline.
        const sky::Catalogue c(std::string(skyLines) + "NGC 9999\tG\t10\t41\t\t\t\t12\tV\t\t\n");
        TargetsWindow w;
        sky::TargetFilter all;
        all.fillLow = all.fillHigh = std::nullopt;
        all.panels = std::nullopt;
        all.minHours = std::nullopt;
        w.model().setFilter(all);
        w.showNight(&c, october, berlin, setup);
        // The picture taken below covers only what the viewport shows, so the window must be large
        // enough for all the fixture's rows without scrolling.
        w.resize(1200, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.model().night());
        auto *table = w.findChild<QTableView *>(QStringLiteral("targetsTable"));
        // visualRect counts from the viewport's corner, so the viewport is grabbed and not the
        // whole table with its headers.
        const QImage shown = table->viewport()->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const auto cell = [&](int row, int column) {
            const QRect r = table->visualRect(table->model()->index(row, column));
            // The image is in device pixels and visualRect in logical ones. At a ratio of 2, a
            // cell at (10, 20) starts at (20, 40) in the image.
            return QRect((r.topLeft() * ratio), (r.size() * ratio));
        };
        int framed = 0;
        for (int row = 0; row < w.model().rowCount(); ++row) {
            const bool sized = w.model().outlineAt(row).has_value();
            framed += sized;
            QCOMPARE(holds(shown, cell(row, 0), pictureColour::sensor()), sized);
            // The second column must not have the colour at all. This shows that an outline stays
            // inside its own cell and that the colour is not simply the table's background.
            QVERIFY(!holds(shown, cell(row, 1), pictureColour::sensor()));
        }
        // The comparisons in the loop would also pass if no row had an outline. The count rules
        // that out: every row but the added one must have one.
        QCOMPARE(framed, w.model().rowCount() - 1);
    }

    // A window closed while its night is worked out takes no rows after it has gone.
    void closedWhileWorking()
    {
        const sky::Catalogue c(skyLines);
        // A QPointer turns null by itself when its object is destroyed, so it can still be asked
        // after the delete.
        QPointer<TargetsWindow> w = new TargetsWindow;
        w->showNight(&c, october, berlin, setup);
        delete w;
        // Rows already queued for the window would be delivered here, after it has gone.
        QCoreApplication::processEvents();
        QVERIFY(w.isNull());
        // A second night asked before the first one's rows arrive: only the second is shown.
        TargetsWindow kept;
        int shown = 0;
        connect(&kept, &TargetsWindow::nightShown, [&] { ++shown; });
        kept.showNight(&c, october, berlin, setup);
        // The event loop does not run between the two calls, so the first night's rows cannot have
        // been shown before the second is asked for.
        kept.showNight(&c, october + 100, berlin, setup);
        QTRY_COMPARE(shown, 1);
        // The count alone would also reach 1 if the first night were shown, so the day tells which
        // of the two it was.
        QCOMPARE(kept.model().night()->jd, october + 100);
    }
};

// QTEST_MAIN makes the application object that widgets need, then runs the private slots, taking a
// slot's rows from the one of the same name with _data. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TargetsWindowTest)
#include "tst_targetswindow.moc"
