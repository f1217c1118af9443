// The program's command line, run as a user would run it: the usage and the version need no
// display, Qt's own options are left to Qt, an unknown option or argument is refused with the
// usage on stderr, and a session without a display, or with a platform Qt does not have, gets
// one line instead of Qt's abort.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// Starts the built program once per data row, in an environment stripped of every display variable
// it names, and checks how it ended, its exit code and what it wrote to each stream. The program's
// path comes from SKYFRAME_PROGRAM, so that variable must be set. The data functions fill the
// tables that run() and refusedOutput() read row by row, and environmentWith() builds the
// environment for both.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // The expected status sorts the rows: 0 for a request that is answered, 2 for a command line
    // that is refused, 1 for a display or platform that cannot be had. An empty "out" or "err"
    // means that the stream must stay empty, not that its content is ignored.
    void run_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment"); // NAME=value, besides no display at all
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // the start of standard output
        QTest::addColumn<QString>("err"); // the start of standard error
        const QString usage = "Usage: ";
        // SKYFRAME_VERSION has to be a string literal, as it is joined to its neighbours by the
        // compiler.
        const QString version = "skyframe " SKYFRAME_VERSION "\n";
        const QStringList none;
        const QStringList offscreen { "QT_QPA_PLATFORM=offscreen" };
        QTest::newRow("--help") << QStringList { "--help" } << none << 0 << usage << "";
        QTest::newRow("-h") << QStringList { "-h" } << offscreen << 0 << usage << "";
        QTest::newRow("--version") << QStringList { "--version" } << none << 0 << version << "";
        QTest::newRow("-v") << QStringList { "-v" } << offscreen << 0 << version << "";
        QTest::newRow("unknown option") << QStringList { "--bogus" } << offscreen << 2 << ""
                                        << "skyframe: Unknown option 'bogus'.\n\nUsage: ";
        // Status 2 and not 1: the refusal of the option comes before any complaint about the
        // display that is absent here.
        QTest::newRow("unknown option, no display") << QStringList { "-x" } << none << 2 << ""
                                                    << "skyframe: Unknown option 'x'.\n\nUsage: ";
        // An escape sequence would retitle the terminal: shown as symbols, as the error box does.
        QTest::newRow("unknown option with control characters")
            << QStringList { "--\x1b]0;x\x07" } << offscreen << 2 << ""
            << QString::fromUtf8("skyframe: Unknown option '\u241b]0;x\u2407'.\n\nUsage: ");
        QTest::newRow("stray argument")
            << QStringList { "optidata.txt" } << offscreen << 2 << ""
            << "skyframe: Unexpected argument 'optidata.txt'.\n\nUsage: ";
        QTest::newRow("Qt option without its value")
            << QStringList { "-platform" } << offscreen << 2 << ""
            << "skyframe: Missing value after '-platform'.\n\nUsage: ";
        QTest::newRow("a time without the report")
            << QStringList { "--at", "2027-02-19T21:00Z" } << offscreen << 2 << ""
            << "skyframe: --at and --place belong to --report or --targets.\n\nUsage: ";
        QTest::newRow("a filter without the targets")
            << QStringList { "--report", "--fill", "20-90" } << offscreen << 2 << ""
            << "skyframe: The filters belong to --targets.\n\nUsage: ";
        QTest::newRow("the report and the targets at once")
            << QStringList { "--report", "--targets" } << offscreen << 2 << ""
            << "skyframe: --report and --targets are two runs.\n\nUsage: ";
        QTest::newRow("a panel count that is none")
            << QStringList { "--targets", "--panels", "0" } << offscreen << 2 << ""
            << "skyframe: --panels takes a whole number from 1\n\nUsage: ";
        QTest::newRow("a sky darker than any")
            << QStringList { "--targets", "--max-surface-brightness", "23.5" } << offscreen << 2
            << ""
            << "skyframe: --max-surface-brightness takes magnitudes per square arc-second from "
               "10 to 23\n\nUsage: ";
        // The value begins with a dash and is still taken as the option's value, so the refusal is
        // about its range and not about an unknown option '1'.
        QTest::newRow("a Moon distance that is none")
            << QStringList { "--targets", "--min-moon-distance", "-1" } << offscreen << 2 << ""
            << "skyframe: --min-moon-distance takes degrees from 0 to 180\n\nUsage: ";
        // Joined by '=' this is refused, with the two-argument form as the hint, whereas -style=
        // and -stylesheet= in the list below are accepted in that form.
        QTest::newRow("Qt option with its value after =")
            << QStringList { "-platform=offscreen" } << offscreen << 2 << ""
            << "skyframe: Unknown option 'platform=offscreen': Qt reads '-platform offscreen'."
               "\n\nUsage: ";
        // Qt's options are Qt's: the program's own are read around them.
        const QList<QStringList> qtOptions {
            { "-session", "1234abcd_5678" },
            { "-reverse" },
            { "-stylesheet", "none.qss" },
            { "-platformtheme", "gtk3" },
            { "-qwindowgeometry", "400x300+10+10" },
            { "-geometry", "400x300" },
            { "-name", "skyframe-2" },
            { "-style=Fusion", "-stylesheet=none.qss" },
            { "--platform", "offscreen" },
        };
        // The -v after the options shows that they were passed over together with their values:
        // were "1234abcd_5678" not taken as the value of -session, it would be a stray argument
        // and end with 2 instead of the version and 0.
        for (const QStringList &options : qtOptions)
            QTest::newRow(qPrintable("Qt's " + options.join(' ')))
                << options + QStringList { "-v" } << none << 0 << version << "";

        // The whole message with its line end, since run() compares it with all of stderr and not
        // just the start.
        const QString noDisplay = "skyframe: no display: start it from a desktop session\n";
        QTest::newRow("no display") << QStringList {} << none << 1 << "" << noDisplay;
        QTest::newRow("stale DISPLAY")
            << QStringList {} << QStringList { "DISPLAY=:9753" } << 1 << "" << noDisplay;
        QTest::newRow("-display without a server")
            << QStringList { "-display", ":9754" } << none << 1 << "" << noDisplay;
        QTest::newRow("-platform xcb without a server")
            << QStringList { "-platform", "xcb" } << none << 1 << "" << noDisplay;
        // A relative WAYLAND_DISPLAY names a socket in XDG_RUNTIME_DIR, which environmentWith()
        // points at the test's own empty folder, so no compositor of the desktop can answer here.
        QTest::newRow("WAYLAND_DISPLAY without a compositor")
            << QStringList {}
            << QStringList { "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-skyframe" } << 1
            << "" << noDisplay;
        QTest::newRow("Wayland session without a compositor")
            << QStringList {}
            << QStringList { "XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-skyframe" } << 1
            << "" << noDisplay;
        // Only the start of the line: the list of platforms that follows depends on the Qt
        // installation, so run() looks for two of its names instead.
        const QString noPlatform = "skyframe: no platform '%1': the platforms here are ";
        QTest::newRow("-platform garbage") << QStringList { "-platform", "garbage" } << none << 1
                                           << "" << noPlatform.arg("garbage");
        // An empty value is still a value: it is refused as a platform with status 1, unlike the
        // -platform with nothing after it, which ends with 2.
        QTest::newRow("-platform empty")
            << QStringList { "-platform", "" } << none << 1 << "" << noPlatform.arg("");
        QTest::newRow("QT_QPA_PLATFORM garbage")
            << QStringList {} << QStringList { "QT_QPA_PLATFORM=garbage" } << 1 << ""
            << noPlatform.arg("garbage");
    }
    void run()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess program;
        program.setProcessEnvironment(environmentWith(environment));
        program.start(qEnvironmentVariable("SKYFRAME_PROGRAM"), arguments);
        // Also false when the program could not be started, so a wrong SKYFRAME_PROGRAM fails
        // here. The limit of ten seconds keeps a program that opens its window and waits from
        // hanging the test.
        QVERIFY(program.waitForFinished(10000));
        // Checked before the exit code, which means nothing after a crash: Qt's abort on a missing
        // display would show up here as CrashExit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QTEST(program.exitCode(), "status");
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        // The empty case needs its own test because every string starts with the empty string, so
        // startsWith() alone would let unexpected output pass.
        QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
        QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.startsWith(err), qPrintable(stdErr));
        // The usage names both options; the no-display message is one line and nothing else.
        if (out == "Usage: " || err.endsWith("Usage: ")) {
            // The usage that was asked for goes to stdout, the one that follows a refusal to
            // stderr; the row's empty "out" tells the second case.
            const QString usage = out.isEmpty() ? stdErr : stdOut;
            QVERIFY(usage.contains("-h, --help"));
            QVERIFY(usage.contains("-v, --version"));
            QVERIFY(usage.contains("--report"));
        }
        // One line, and nothing else.
        if (err.startsWith("skyframe: no display"))
            QCOMPARE(stdErr, err);
        // Every platform named, the test's own among them.
        if (err.startsWith("skyframe: no platform")) {
            QVERIFY(stdErr.endsWith('\n') && stdErr.count('\n') == 1);
            QVERIFY(stdErr.contains("offscreen"));
            QVERIFY(stdErr.contains("xcb"));
        }
    }

    // The usage or the version that cannot be written is an error, not a silent success.
    void refusedOutput_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << "--help"
                                << "skyframe: the usage could not be written: No space left on "
                                   "device\n";
        QTest::newRow("--version") << "--version"
                                   << "skyframe: the version could not be written: No space left "
                                      "on device\n";
    }
    void refusedOutput()
    {
        QFETCH(QString, option);
        QProcess program;
        program.setProcessEnvironment(environmentWith({}));
        // Linux's /dev/full accepts being opened and fails each write with ENOSPC, so the program
        // meets the error only when its text is really written out.
        program.setStandardOutputFile("/dev/full");
        program.start(qEnvironmentVariable("SKYFRAME_PROGRAM"), { option });
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QTEST(QString::fromLocal8Bit(program.readAllStandardError()), "err");
    }

private:
    // The test's environment without any display, its own runtime folder, and these variables.
    QProcessEnvironment environmentWith(const QStringList &variables) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed before the row's own variables go in, so that a row can set one of them again,
        // as QT_QPA_PLATFORM=offscreen does.
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                  "XDG_SESSION_TYPE" })
            environment.remove(QString::fromLatin1(name));
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        // Keeps the system's error texts untranslated: refusedOutput() compares "No space left on
        // device" word for word.
        environment.insert("LC_ALL", "C.UTF-8");
        // Split at the first '=' only, so a value may contain more of them: "DISPLAY=:9753" gives
        // the name DISPLAY and the value ":9753".
        for (const QString &variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        return environment;
    }

    // A member, so that the folder exists for as long as the test object and is deleted with it.
    QTemporaryDir m_runtime;
};

// No QGuiApplication in the test itself, so it runs without a display just as its child programs
// do.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
