// skyframe --report, run as a script would run it: no display, the data files of the working
// folder and the stored settings, both windows' texts as "name: text" lines; tonight's sky for a
// selection of the worked cases, the time's zone, refused input and the start's error boxes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// The index of an entry of an example list: its records are a name line and `lines` - 1 more.
int recordIndex(const char *list, int lines, const QString &name)
{
    QFile file(qEnvironmentVariable("SKYFRAME_SOURCE_DIR") + "/data/" + list);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no example list %s", list);
    const QList<QByteArray> all = file.readAll().split('\n');
    for (qsizetype i = 0; i < all.size(); i += lines) {
        if (all[i].trimmed() == name.toUtf8())
            return int(i / lines);
    }
    qFatal("no such entry: %s", qPrintable(name));
}

struct Run {
    int status = -1;
    QStringList lines;
    QString errors;

    // The text of a line "name: text"; a null string when there is none.
    QString operator[](const QString &name) const
    {
        for (const QString &line : lines) {
            if (line.startsWith(name + ": "))
                return line.mid(name.size() + 2);
        }
        return {};
    }
};

class Folder {
public:
    // A working folder with the example data files, and settings that choose `object` with the
    // size guide's own size and unit, the film exposure's Moon entry `exposure`, and `optic` (or
    // the first).
    Folder(const QString &object, int exposure = 0, const QString &optic = QString())
    {
        const QString data = qEnvironmentVariable("SKYFRAME_SOURCE_DIR") + "/data/";
        for (const char *name : { "sensordata.txt", "optidata.txt", "objdata.txt" })
            QFile::copy(data + name, m_folder.filePath(name));
        write("config/skyframe/skycalcs.INI",
              QStringLiteral("[Target]\r\nIndex=%1\r\n[Size units]\r\nIndex=2\r\n"
                             "[Object]\r\nIndex=%2\r\n[Optic]\r\nIndex=%3\r\n")
                  .arg(recordIndex("objdata.txt", 2, object))
                  .arg(exposure)
                  .arg(optic.isEmpty() ? 0 : recordIndex("optidata.txt", 3, optic))
                  .toLatin1());
    }

    // A file of the folder; the program's data folder is its "share".
    void write(const QString &name, const QByteArray &bytes) const
    {
        QDir(m_folder.path()).mkpath(QFileInfo(m_folder.filePath(name)).path());
        QFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("%s could not be written", qPrintable(name));
    }

    // The report's run (or another job's); its standard output into `output` when given.
    Run report(const QStringList &arguments, const QString &zone = "UTC",
               const QString &output = QString(), const QString &job = "--report",
               const QString &program = qEnvironmentVariable("SKYFRAME_PROGRAM")) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(name));
        environment.insert("XDG_CONFIG_HOME", m_folder.filePath("config"));
        environment.insert("XDG_DATA_HOME", m_folder.filePath("share"));
        environment.insert("TZ", zone);
        // The targets' table for scripts keeps its numbers' points under a decimal comma.
        if (job == "--targets")
            environment.insert("LC_ALL", "de_DE.UTF-8");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_folder.path());
        if (!output.isEmpty())
            process.setStandardOutputFile(output);
        process.start(program, QStringList(job) + arguments);
        Run run;
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.status = process.exitCode();
        run.lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
        run.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    void remove(const QString &name) const { QFile::remove(m_folder.filePath(name)); }
    QString path(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    // --targets: the frame view's own night for the object it frames, the filters, and what is
    // refused as the report refuses it.
    void targets_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        const QStringList berlin { "--at", "2026-10-15T20:00Z", "--place", "52.52,13.40" };
        QTest::newRow("M31 from Berlin in October, every galaxy")
            << berlin + QStringList { "--type",   "G",       "--fill",      "0-1000",
                                      "--panels", "1000000", "--min-hours", "0" }
            << 0;
        QTest::newRow("the defaults") << berlin << 0;
        QTest::newRow("a suburban sky, far from the Moon") << berlin
                + QStringList { "--fill",
                                "0-1000",
                                "--panels",
                                "1000000",
                                "--min-hours",
                                "0",
                                "--max-surface-brightness",
                                "20.5",
                                "--min-moon-distance",
                                "60" } << 0;
        QTest::newRow("a place that is none") << QStringList { "--place", "95,0" } << 2;
        QTest::newRow("a time that is none") << QStringList { "--at", "2026-13-01 20:00" } << 2;
        QTest::newRow("a fill range that cannot hold")
            << berlin + QStringList { "--fill", "90-20" } << 2;
        QTest::newRow("negative hours") << berlin + QStringList { "--min-hours", "-1" } << 2;
        QTest::newRow("a sky darker than any")
            << berlin + QStringList { "--max-surface-brightness", "24" } << 2;
        QTest::newRow("a sky that is no number")
            << berlin + QStringList { "--max-surface-brightness", "dark" } << 2;
        QTest::newRow("the Moon beyond the far side")
            << berlin + QStringList { "--min-moon-distance", "181" } << 2;
    }
    void targets()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        const Folder folder("M31 Andromeda Galaxy");
        const Run run = folder.report(arguments, "UTC", QString(), "--targets");
        QCOMPARE(run.status, status);
        if (status != 0) {
            QVERIFY(run.errors.startsWith("skyframe: "));
            QCOMPARE(run.lines, QStringList { QString() });
            return;
        }
        QCOMPARE(
            run.lines.front(),
            QString("Designation\tName\tType\tSize'\tFill %\tPanels\tAngle\u00b0\tHours\t"
                    "Transit\tAltitude\u00b0\tMoon\u00b0\tMoon lit %\tMag\tSurface mag/\"\u00b2"));
        double hours = 24;
        for (const QString &line : run.lines.mid(1, run.lines.size() - 2)) {
            const QStringList cells = line.split('\t');
            QCOMPARE(cells.size(), 14);
            // Ranked by the hours, most first, written with a point.
            QVERIFY2(!cells[7].contains(','), qPrintable(line));
            QVERIFY2(cells[7].toDouble() <= hours, qPrintable(line));
            hours = cells[7].toDouble();
            if (arguments.contains("--type"))
                QCOMPARE(cells[2], QString("galaxy"));
            else if (arguments.contains("--max-surface-brightness"))
                QVERIFY2(!cells[13].isEmpty() && cells[13].toDouble() <= 20.5
                             && cells[10].toDouble() >= 60,
                         qPrintable(line));
            else
                QVERIFY2(cells[4].toInt() >= 20 && cells[4].toInt() <= 90 && cells[5] == "1 x 1"
                             && hours >= 2,
                         qPrintable(line));
        }
        QVERIFY(run.lines.size() > 10);
        if (!arguments.contains("--type"))
            return;
        // M31's hours and transit are those the frame view gives its night.
        const QString night = folder.report(arguments.mid(0, 4))["deepSkyNight"];
        const auto m31 = std::find_if(run.lines.begin(), run.lines.end(), [](const QString &l) {
            return l.startsWith("NGC 224 = M 31\t");
        });
        QVERIFY(m31 != run.lines.end());
        const QStringList cells = m31->split('\t');
        QVERIFY2(night.contains("for " + cells[7] + " h of the night's darkness"),
                 qPrintable(night));
        QVERIFY2(night.contains("Transits " + cells[8] + " at"), qPrintable(night));
    }

    // A catalogue that cannot be read: the frame view's words on stderr, and no table.
    void targetsWithoutTheCatalogue()
    {
        const Folder folder("M31 Andromeda Galaxy");
        // The program with a catalogue beside it that holds no object.
        const QString program = folder.path("bin/skyframe");
        QDir().mkpath(QFileInfo(program).path());
        QVERIFY(QFile::copy(qEnvironmentVariable("SKYFRAME_PROGRAM"), program));
        folder.write("share/skyframe/deepsky.tsv", "not a catalogue\n");
        const Run run = folder.report({ "--at", "2026-10-15T20:00Z", "--place", "52.52,13.40" },
                                      "UTC", QString(), "--targets", program);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.errors,
                 "skyframe: The deep-sky catalogue "
                     + QDir::toNativeSeparators(folder.path("share/skyframe/deepsky.tsv"))
                     + " could not be read: it holds no objects\n");
        QCOMPARE(run.lines, QStringList { QString() });
    }

    void tonight_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The worked cases' figures to the report's tenths (times UTC).
        QTest::newRow("Jupiter, Berlin: where")
            << "Jupiter"
            << "2027-02-19T21:00Z"
            << "52.52, 13.40, 34"
            << "skyPosition"
            << "At 21:00: altitude 47.8\u00b0, azimuth 141.6\u00b0, air mass 1.35";
        QTest::newRow("Jupiter, Berlin: the night")
            << "Jupiter"
            << "2027-02-19T21:00Z"
            << "52.52, 13.40, 34"
            << "skyNight"
            << "Transits 2027-02-19 22:42 (53.0\u00b0 high), sets 2027-02-20 06:10, rises "
               "2027-02-20 15:09";
        QTest::newRow("Saturn, Sydney: rings")
            << "Saturn"
            << "2027-03-10T02:00Z"
            << "-33.87, 151.21, 20"
            << "skyFigures"
            << "Saturn: 16.1\" x 14.4\", 100.0 % lit (phase angle 2.6\u00b0), magnitude 0.8, "
               "10.277 AU; rings 36.5\" across, tilted -9.1\u00b0";
        QTest::newRow("Saturn (with rings) framed whole")
            << "Saturn (with rings)"
            << "2027-03-10T02:00Z"
            << ""
            << "frameSummary"
            << "Saturn (with rings) 36.5\" x 14.4\" tonight (the list: 47\"): 0.124 mm = 19.4 x "
               "7.64 px, fills 0.841% of the sensor's short side; fits in one frame";
        QTest::newRow("Moon, Los Angeles: exposure")
            << "Moon"
            << "2028-07-01T04:30Z"
            << "34.05, -118.24, 90"
            << "moonExposure"
            << "Film exposure: tonight's Moon is \"Moon (gibbous)\"; the list shows \"Moon (thin "
               "crescent)\"";
        QTest::newRow("Moon, Los Angeles: phase")
            << "Moon"
            << "2028-07-01T04:30Z"
            << "34.05, -118.24, 90"
            << "skyFigures"
            << "Moon: 32'08\", 68.7 % lit, waxing (phase angle 68.1\u00b0), magnitude -12.3, "
               "371953 km";
        QTest::newRow("Venus, Reykjavik: never up")
            << "Venus"
            << "2029-11-15T23:00Z"
            << "64.15, -21.94, 10"
            << "skyNight"
            << "Never rises here; highest 2029-11-16 16:26 (-1.0\u00b0 high)";
        QTest::newRow("Venus, Reykjavik: below")
            << "Venus"
            << "2029-11-15T23:00Z"
            << "64.15, -21.94, 10"
            << "skyPosition"
            << "At 23:00: below the horizon (altitude -27.6\u00b0, azimuth 264.6\u00b0)";
        QTest::newRow("Uranus, Sydney: low")
            << "Uranus"
            << "2027-03-10T02:00Z"
            << "-33.87, 151.21, 20"
            << "skyPosition"
            << "At 02:00: altitude 3.2\u00b0, azimuth 62.7\u00b0, air mass 15.30 \u2014 low: "
               "seeing suffers";
        QTest::newRow("Mars: next opposition") << "Mars"
                                               << "2026-12-21T22:00Z"
                                               << ""
                                               << "skyBestDates"
                                               << "Next opposition 2027-02-19: 13.8\"";
        // Ten days after an opposition of Mars the next is 755 days away; an independent
        // ephemeris has them at 2027-02-19 15:44 and 2029-03-25 07:41, 13.81" and 14.43".
        QTest::newRow("Mars: the apparition's opposition and the next")
            << "Mars"
            << "2027-03-01T00:00Z"
            << ""
            << "skyBestDates"
            << "Opposition was on 2027-02-19: 13.8\"; Next opposition 2029-03-25: 14.4\"";
        // The night's darkness from its dusk, 18:20:31, to its dawn, 04:19:03 (an independent
        // ephemeris), at a time in it.
        QTest::newRow("Jupiter, Berlin: the darkness")
            << "Jupiter"
            << "2027-02-19T21:00Z"
            << "52.52, 13.40, 34"
            << "skyDarkness"
            << "Dark (the Sun below -18\u00b0) from 2027-02-19 18:20 to 2027-02-20 04:19";
        QTest::newRow("Sun: the warning")
            << "Sun"
            << "2026-12-21T22:00Z"
            << ""
            << "sunWarning"
            << "Never image or look at the Sun without a certified full-aperture solar filter.";
        QTest::newRow("no place") << "Jupiter"
                                  << "2026-12-21T22:00Z"
                                  << ""
                                  << "skyPosition"
                                  << "No place: figures from the Earth's centre, no altitudes";
    }
    void tonight()
    {
        QFETCH(QString, object);
        QFETCH(QString, at);
        QFETCH(QString, place);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QStringList arguments { "--at", at };
        if (!place.isEmpty())
            arguments << "--place" << place;
        const Run run = Folder(object).report(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run[name], text);
        // The settings window's results come first, under their names.
        QVERIFY(run.lines.indexOf(QRegularExpression("^Label7: System focal length = .*"))
                < run.lines.indexOf(QRegularExpression("^frameSummary: .*")));
    }

    // The planetary advice only for the Moon and the planets; nothing of the sky elsewhere.
    void deepSkyHasNoSkyLines()
    {
        const Run run = Folder("M31 Andromeda Galaxy").report({ "--place", "52.52, 13.40" });
        QCOMPARE(run.status, 0);
        QVERIFY(!run["frameSummary"].isEmpty());
        QVERIFY(run["planetaryAdvice"].isNull());
        QVERIFY(run["skyFigures"].isNull());
        QVERIFY(!Folder("Jupiter").report({})["planetaryAdvice"].isNull());
        QVERIFY(Folder("Sun").report({})["planetaryAdvice"].isNull());
    }

    // A change to summer time between the chosen time and the night's events: each event in its
    // own local time. The time typed with the zone's offset then is the zone's.
    void eventsInTheirOwnLocalTime()
    {
        const Folder folder("Jupiter");
        const Run utc = folder.report({ "--at", "2027-03-27T20:00Z", "--place", "52.52, 13.40" });
        const Run berlin = folder.report(
            { "--at", "2027-03-27T21:00+01:00", "--place", "52.52, 13.40" }, "Europe/Berlin");
        QCOMPARE(berlin["whenBox"], "2027-03-27T21:00+01:00");
        const QRegularExpression times("(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d)");
        QStringList utcTimes, localTimes;
        for (auto it = times.globalMatch(utc["skyNight"]); it.hasNext();)
            utcTimes << it.next().captured(1);
        for (auto it = times.globalMatch(berlin["skyNight"]); it.hasNext();)
            localTimes << it.next().captured(1);
        QCOMPARE(utcTimes.size(), 3);
        QCOMPARE(localTimes.size(), 3);
        const QDateTime change(QDate(2027, 3, 28), QTime(1, 0), Qt::UTC);
        int inSummerTime = 0;
        for (int i = 0; i < 3; ++i) {
            QDateTime event = QDateTime::fromString(utcTimes[i], "yyyy-MM-dd HH:mm");
            event.setTimeSpec(Qt::UTC);
            const int hours = event < change ? 1 : 2;
            inSummerTime += hours - 1;
            QCOMPARE(localTimes[i], event.addSecs(hours * 3600).toString("yyyy-MM-dd HH:mm"));
        }
        // The transit comes before the change, the setting after it.
        QVERIFY(inSummerTime > 0 && inSummerTime < 3);
        QVERIFY(berlin["skyPosition"].startsWith("At 21:00:"));
    }

    // A time typed in another zone than the machine's: the lines below the box tell their times
    // in the box's zone. Jupiter from Berlin, 2027-02-19 21:00 UT.
    void linesInTheZoneOfTheWhenBox_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("night");
        QTest::newRow("UTC") << "2027-02-19T21:00Z"
                             << "At 21:00: altitude 47.8\u00b0, azimuth 141.6\u00b0, air mass 1.35"
                             << "Transits 2027-02-19 22:42 (53.0\u00b0 high), sets 2027-02-20 "
                                "06:10, rises 2027-02-20 15:09";
        QTest::newRow("Sydney's summer time")
            << "2027-02-20T08:00+11:00"
            << "At 08:00: altitude 47.8\u00b0, azimuth 141.6\u00b0, air mass 1.35"
            << "Transits 2027-02-20 09:42 (53.0\u00b0 high), sets 2027-02-20 17:10, rises "
               "2027-02-21 02:09";
        QTest::newRow("the machine's own zone")
            << "2027-02-19T22:00+01:00"
            << "At 22:00: altitude 47.8\u00b0, azimuth 141.6\u00b0, air mass 1.35"
            << "Transits 2027-02-19 23:42 (53.0\u00b0 high), sets 2027-02-20 07:10, rises "
               "2027-02-20 16:09";
    }
    void linesInTheZoneOfTheWhenBox()
    {
        QFETCH(QString, at);
        const Run run = Folder("Jupiter").report({ "--at", at, "--place", "52.52, 13.40, 34" },
                                                 "Europe/Berlin");
        QCOMPARE(run.status, 0);
        QCOMPARE(run["whenBox"], at);
        QTEST(run["skyPosition"], "position");
        QTEST(run["skyNight"], "night");
    }

    // A local time that the machine's zone skips at the change to summer time, or has twice at
    // the change back, is taken with words that say how: the same moment as the time written
    // with the offset it was taken at.
    void localTimesSkippedOrRepeated_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("taken");
        QTest::newRow("skipped") << "2027-03-28 02:30"
                                 << "When: 02:30 does not exist on 2027-03-28 in Europe/Berlin; "
                                    "03:30 CEST taken"
                                 << "2027-03-28T03:30+02:00";
        QTest::newRow("twice") << "2027-10-31 02:30"
                               << "When: 02:30 comes twice on 2027-10-31 in Europe/Berlin; the "
                                  "first, 02:30 CEST, taken (write +01:00 for the second)"
                               << "2027-10-31T02:30+02:00";
        QTest::newRow("the hour after") << "2027-10-31 03:30"
                                        << ""
                                        << "2027-10-31T03:30+01:00";
    }
    void localTimesSkippedOrRepeated()
    {
        QFETCH(QString, at);
        QFETCH(QString, words);
        QFETCH(QString, taken);
        const Folder folder("Jupiter");
        const Run run = folder.report({ "--at", at, "--place", "52.52, 13.40" }, "Europe/Berlin");
        QCOMPARE(run.status, 0);
        QCOMPARE(run.errors, words.isEmpty() ? QString() : "skyframe: " + words + "\n");
        QCOMPARE(run["skyRefusal"], words.isEmpty() ? QString() : words);
        const Run same
            = folder.report({ "--at", taken, "--place", "52.52, 13.40" }, "Europe/Berlin");
        for (const char *line : { "skyFigures", "skyPosition", "skyNight" })
            QCOMPARE(run[line], same[line]);
    }

    void refusedInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("a time that is none")
            << QStringList { "--at", "tonight" }
            << "skyframe: When: not a time: write it as 2027-02-19 21:00 (local), with Z or an "
               "offset such as +01:00 for another zone\n";
        QTest::newRow("a time before 1800") << QStringList { "--at", "1700-01-01T00:00Z" }
                                            << "skyframe: When: times from 1800 to 2200 only\n";
        QTest::newRow("a place beyond the pole")
            << QStringList { "--place", "95, 13" }
            << "skyframe: Place: the latitude is beyond 90 degrees\n";
    }
    void refusedInput()
    {
        QFETCH(QStringList, arguments);
        const Run run = Folder("Jupiter").report(arguments);
        QCOMPARE(run.status, 2);
        QTEST(run.errors, "error");
    }

    // The view lists nine panels and says how many more; the report lists every one, as
    // offsets, as J2000 and of the date. M31 through a C8 at 23 degrees and 25 % overlap: 7 x 5
    // panels, the middle one on M31 (J2000 0h42m44s +41\u00b016').
    void everyPanelCentre()
    {
        const Folder folder("M31 Andromeda Galaxy", 0, "Celestron C8 (f/10)");
        folder.write("config/skyframe/frame.conf", "[General]\ncameraAngle=23\noverlap=25\n");
        const Run run = folder.report({ "--at", "2026-10-04T21:00Z" });
        QCOMPARE(run.status, 0);
        QVERIFY(run["frameSummary"].endsWith("; 7 x 5 panels (7 along the sensor's long side)"));
        const QString middle[][2] = { { "panelCentres", "18: 0.0, 0.0" },
                                      { "panelCoordinatesJ2000", "18: 0h42m44s +41\u00b016'" },
                                      { "panelCoordinates", "18: 0h44m13s +41\u00b025'" } };
        for (const auto &[name, centre] : middle) {
            const QStringList panels = run[name].section(": ", 1).split("; ");
            QCOMPARE(panels.size(), 35);
            QVERIFY2(panels.last().startsWith("35: "), qPrintable(run[name]));
            QCOMPARE(panels[17], centre);
        }
        QVERIFY(run["panelCoordinatesJ2000"].startsWith("Panel centres, J2000: 1: "));
    }

    // Nothing of a name, a photograph's credit or any text breaks a line of the report or
    // commands the terminal: the control characters are shown as the error boxes show them.
    void controlCharactersAreShown_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("a name of the object list")
            << 0 << "catalogueMatch"
            << "No catalogue object found for Odd\u241b[2J\u2407na\u2400me here";
        QTest::newRow("a photograph's credit") << 1 << "photoCredit"
                                               << "Photograph: Ann\u240d\u241b]0;x\u2407Lee\u2400!";
    }
    void controlCharactersAreShown()
    {
        QFETCH(int, object);
        const Folder folder("M31 Andromeda Galaxy");
        folder.write("objdata.txt",
                     QByteArray("Odd\x1b[2J\x07na") + '\0'
                         + "me\nhere\r\nm30\r\nM31 Andromeda Galaxy\r\nm189.10\r\n");
        folder.write("config/skyframe/skycalcs.INI",
                     QStringLiteral("[Target]\r\nIndex=%1\r\n").arg(object).toLatin1());
        // A photograph around M31 whose credit holds a CR, an ESC, a BEL and a NUL.
        folder.write("share/stellarium/nebulae/default/m31.pbm", "P1\n1 1\n0\n");
        folder.write("share/stellarium/nebulae/default/textures.json",
                     "{\"subTiles\": [{\"imageCredits\": {\"short\": "
                     "\"Ann\\r\\u001b]0;x\\u0007Lee\\u0000!\"}, \"imageUrl\": \"m31.pbm\", "
                     "\"worldCoords\": [[[15, 37], [6, 37], [6, 45], [15, 45]]]}]}");
        Run run = folder.report({});
        QCOMPARE(run.status, 0);
        QFETCH(QString, name);
        QTEST(run[name], "text");
        // Every line a control's, "name: text", and the output's last line ended.
        QCOMPARE(run.lines.takeLast(), QString());
        for (const QString &line : run.lines)
            QVERIFY2(QRegularExpression("^\\w+: ").match(line).hasMatch(), qPrintable(line));
    }

    // The report paints no picture and decodes no photograph: the set's photograph of M31 is
    // named by its credit whatever its file holds.
    void decodesNoPhotograph()
    {
        const Folder folder("M31 Andromeda Galaxy");
        folder.write("share/stellarium/nebulae/default/m31.png", "not an image");
        folder.write("share/stellarium/nebulae/default/textures.json",
                     "{\"subTiles\": [{\"imageCredits\": {\"short\": \"Ann Lee\"}, "
                     "\"imageUrl\": \"m31.png\", "
                     "\"worldCoords\": [[[15, 37], [6, 37], [6, 45], [15, 45]]]}]}");
        const Run run = folder.report({});
        QCOMPARE(run.status, 0);
        QCOMPARE(run["photoCredit"], QString("Photograph: Ann Lee"));
    }

    // The exposure advice opened in the report: the worked case's shortest sub (m 21.0, 100/500,
    // 3.76 um, QE 0.9, 1.46 e-) from the camera's record in sensornoise.txt, and the record that
    // names no camera said on stderr.
    void exposureAdvice()
    {
        const Folder folder("M31 Andromeda Galaxy");
        folder.write("sensordata.txt", "Example mono camera\r\n6000\r\n4000\r\n3.76\r\n3.76\r\n");
        folder.write("optidata.txt", "Example 100/500\r\n100\r\n500\r\n");
        folder.write("sensornoise.txt",
                     "Example mono camera\r\n1.46\r\n0.9\r\n50000\r\n0\r\nmono\r\n"
                     "No such camera\r\n2\r\n0.5\r\n1000\r\n0\r\nmono\r\n");
        folder.write("config/skyframe/frame.conf", "[General]\nsqm=21\n");
        const Run run = folder.report({});
        QCOMPARE(run.status, 0);
        QCOMPARE(run["exposureShortestSub"],
                 "Shortest sub 10.2 s: its read noise adds 5.00 % to the noise of the sky and the "
                 "dark current; software binning does not change it");
        QCOMPARE(run.errors,
                 "skyframe: sensornoise.txt, record 2, line 7: no camera of sensordata.txt is "
                 "named \"No such camera\"\n");
        QCOMPARE(run["exposureNoiseFile"],
                 "sensornoise.txt, record 2, line 7: no camera of sensordata.txt is named \"No "
                 "such camera\"");
    }

    // A report that cannot be written says so and ends with 1, as the usage does.
    void refusedOutput()
    {
        const Run run = Folder("Jupiter").report({}, "UTC", "/dev/full");
        QCOMPARE(run.status, 1);
        QCOMPARE(run.errors,
                 "skyframe: the report could not be written: No space left on device\n");
    }

    // The error boxes of the start are said on stderr and the report goes on.
    void startErrorsGoToStderr()
    {
        const Folder folder("Jupiter");
        folder.remove("sensordata.txt");
        const Run run = folder.report({ "--at", "2027-02-19T21:00Z" });
        QCOMPARE(run.status, 0);
        QVERIFY2(run.errors.startsWith("skyframe: ") && run.errors.contains("sensordata.txt"),
                 qPrintable(run.errors));
        QVERIFY(!run["skyFigures"].isEmpty());
    }
};

QTEST_GUILESS_MAIN(ReportTest)
#include "tst_report.moc"
