// The command line: the usage, the version, unknown options and the check for a display.
#include "window/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace skyframe {

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Without DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or a -platform or -display option Qt finds
// no display and aborts with a core dump.
bool hasDisplay(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("platform")) || parser.isSet(QStringLiteral("display"))
        || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

std::optional<int> handleCommandLine(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("skyframe"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKYFRAME_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Exposures, fields of view and image sizes for telescope photography,\n"
                       "and the frame view: the object on the sensor to scale, the mosaic and\n"
                       "the sampling (F3 shows or hides it, F6 moves the focus to it and back).\n"
                       "Reads sensordata.txt, optidata.txt and objdata.txt from the working "
                       "folder;\nkeeps its settings in $XDG_CONFIG_HOME/skyframe/skycalcs.INI "
                       "and the frame\nview's in frame.conf beside it."));
    // Qt's own options as one word after one dash, as Qt reads them: -platform, -display, -style.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help option would offer a --help-all with Qt's options, which this program does
    // not print.
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    for (const char *qtOption : { "platform", "display", "style" }) {
        QCommandLineOption option(QString::fromLatin1(qtOption), QString(), QStringLiteral("name"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool parsed = parser.parse(arguments);
    const bool strayArgument = parsed && !parser.positionalArguments().isEmpty();
    if (!parsed || strayArgument || parser.isSet(help)) {
        // The usage names the program as it was started.
        const QCoreApplication application(argc, argv);
        if (parsed && !strayArgument) {
            print(stdout, parser.helpText());
            return 0;
        }
        const QString error = strayArgument
            ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front())
            : parser.errorText();
        print(stderr, QStringLiteral("skyframe: %1\n\n%2").arg(error, parser.helpText()));
        return 2;
    }
    if (parser.isSet(version)) {
        print(stdout,
              QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                            QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!hasDisplay(parser)) {
        print(stderr, QStringLiteral("skyframe: no display: start it from a desktop session\n"));
        return 1;
    }
    return std::nullopt;
}

} // namespace skyframe
