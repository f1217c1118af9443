// The program's command line, run as a user would run it: the usage and the version need no
// display, an unknown option or argument is refused with the usage on stderr, and a session
// without any display gets one line instead of Qt's abort.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void run_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // the start of standard output
        QTest::addColumn<QString>("err"); // the start of standard error
        const QString usage = "Usage: ";
        QTest::newRow("--help") << QStringList { "--help" } << false << 0 << usage << "";
        QTest::newRow("-h") << QStringList { "-h" } << true << 0 << usage << "";
        QTest::newRow("--version")
            << QStringList { "--version" } << false << 0 << "skyframe " SKYFRAME_VERSION "\n"
            << "";
        QTest::newRow("-v") << QStringList { "-v" } << true << 0
                            << "skyframe " SKYFRAME_VERSION "\n"
                            << "";
        QTest::newRow("unknown option") << QStringList { "--bogus" } << true << 2 << ""
                                        << "skyframe: Unknown option 'bogus'.\n\nUsage: ";
        QTest::newRow("unknown option, no display") << QStringList { "-x" } << false << 2 << ""
                                                    << "skyframe: Unknown option 'x'.\n\nUsage: ";
        QTest::newRow("stray argument")
            << QStringList { "optidata.txt" } << true << 2 << ""
            << "skyframe: Unexpected argument 'optidata.txt'.\n\nUsage: ";
        QTest::newRow("Qt option without its value")
            << QStringList { "-platform" } << true << 2 << ""
            << "skyframe: Missing value after '-platform'.\n\nUsage: ";
        QTest::newRow("no display") << QStringList {} << false << 1 << ""
                                    << "skyframe: no display: start it from a desktop session\n";
    }
    void run()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(name));
        if (display)
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("SKYFRAME_PROGRAM"), arguments);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QTEST(program.exitCode(), "status");
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
        QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.startsWith(err), qPrintable(stdErr));
        // The usage names both options; the no-display message is one line and nothing else.
        if (out == "Usage: " || err.endsWith("Usage: ")) {
            const QString usage = out.isEmpty() ? stdErr : stdOut;
            QVERIFY(usage.contains("-h, --help"));
            QVERIFY(usage.contains("-v, --version"));
        }
        if (QTest::currentDataTag() == QLatin1String("no display"))
            QCOMPARE(stdErr, err);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
