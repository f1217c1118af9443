// The command line: the program's own options, Qt's options left to Qt, the usage, the version,
// unknown options and the check for a display.
#include "app/commandline.h"

#include "app/displayprobe.h"
#include "app/importrun.h"
#include "calc/errors.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace skyframe {

namespace {

// The options that Qt's application takes off the command line itself (of its core, its GUI
// and widgets parts and its X platform), each after one dash or two, as Qt reads them.
struct QtOption {
    // Without dashes: takeQtOptions strips one or two before it looks the name up.
    const char *name;
    bool value; // the next argument is its value
    bool joined; // also as name=value
};

const QtOption qtOptions[] = {
    { "platform", true, false },
    { "platformpluginpath", true, false },
    { "platformtheme", true, false },
    { "plugin", true, false },
    { "qwindowgeometry", true, false },
    { "qwindowicon", true, false },
    { "qwindowtitle", true, false },
    { "reverse", false, false },
    { "session", true, false },
    { "testability", false, false },
    { "style", true, true },
    { "stylesheet", true, true },
    { "widgetcount", false, false },
    { "qmljsdebugger", true, true },
    { "display", true, false },
    { "name", true, false },
    { "visual", true, false },
    { "geometry", true, false },
    { "title", true, false },
    { "icon", true, false },
    { "nograb", false, false },
    { "dograb", false, false },
};

// Compares whole names with regard to case, so "style" does not catch "stylesheet". The result
// points into the static table and stays valid; null means the name is none of Qt's.
const QtOption *qtOption(QStringView name)
{
    for (const QtOption &option : qtOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// A text as the error messages quote it: control characters shown as their symbols, so that an
// argument cannot command the terminal.
QString quoted(const QString &text)
{
    return QString::fromStdString(quotedText(text.toStdString()));
}

} // namespace

// The flush is part of the test because buffered output can fail only when it is really written,
// on a full disk for example. The first failing call ends the chain, so the caller finds that
// call's errno.
bool print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream)
        == std::size_t(bytes.size())
        && std::fflush(stream) == 0;
}

// The return value serves as the exit code: 0 when the whole text went out, 1 when it did not. The
// word in what completes the error message, as in "the usage could not be written".
int printResult(const QString &text, const char *what)
{
    if (print(stdout, text))
        return 0;
    // Kept before anything else runs, since building and printing the message may change errno.
    const int code = errno;
    print(stderr,
          QStringLiteral("skyframe: the %1 could not be written: %2\n")
              .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(code))));
    return 1;
}

namespace {

// Qt's options and their values, taken out of the arguments, with what they say of the display.
// An error text when one of them lacks its value or is written in a form Qt does not read.
struct QtArguments {
    QStringList rest; // the program's name and the arguments for the program's own parser
    DisplayRequest display;
    // Empty when all went well. Once it is set, rest and display are incomplete, because the walk
    // stopped at the faulty argument.
    QString error;
};

// Walks the arguments once and sorts them. "skyframe -platform offscreen --report" leaves
// "skyframe --report" in rest and "offscreen" as the display's platform. The program's parser
// knows none of Qt's options and would refuse them, so they have to be gone before it runs.
QtArguments takeQtOptions(const QStringList &arguments)
{
    // The program's name goes first, where the parser expects it. mid also copes with an empty
    // list, which leaves rest empty.
    QtArguments result { arguments.mid(0, 1), {}, {} };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // An argument without a dash loses its first character here too, which does no harm: the
        // name is looked up only after a test for the dash.
        const QStringView name = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
        const QtOption *option = argument.startsWith(u'-') ? qtOption(name) : nullptr;
        if (!option) {
            // The form name=value. In "-style=fusion" the sign is at 5 and the name before it is
            // "style". A position of 0, as in "-=x", or -1 for no sign at all leaves no name to
            // look up.
            const qsizetype equals = name.indexOf(u'=');
            const QtOption *joined
                = argument.startsWith(u'-') && equals > 0 ? qtOption(name.left(equals)) : nullptr;
            // Plain arguments, the program's own options and forms such as "-reverse=1", whose
            // option takes no value, are left for the program's parser to judge.
            if (!joined || !joined->value) {
                result.rest << argument;
            } else if (!joined->joined) {
                // "-platform=offscreen" is answered with the form that works, '-platform
                // offscreen'. The three texts are filled in by one call, so a percent sign typed
                // by the user is not taken for a place marker.
                result.error = QStringLiteral("Unknown option '%1': Qt reads '-%2 %3'.")
                                   .arg(name, name.left(equals), name.mid(equals + 1));
                return result;
            }
            // A joined option such as "-style=fusion" also ends here. It is complete in itself, so
            // it is dropped from rest and no further argument is consumed.
            continue;
        }
        if (!option->value)
            continue;
        // Steps onto the value, and the loop's own increment then passes it. The value is taken
        // whatever it looks like: in "-display --report" the display is "--report". The references
        // argument and name still mean the option.
        if (++i == arguments.size()) {
            result.error = QStringLiteral("Missing value after '%1'.").arg(argument);
            return result;
        }
        // Only these three matter to the display check; other values are dropped along with their
        // options. A repeated option overwrites the earlier value.
        if (name == QLatin1String("platform"))
            result.display.platform = arguments[i];
        else if (name == QLatin1String("display"))
            result.display.display = arguments[i];
        else if (name == QLatin1String("platformpluginpath"))
            result.display.pluginPath = arguments[i];
    }
    return result;
}

} // namespace

// Decides in a fixed order: usage errors, help, version, import, report or targets, and last the
// window. The outcome's first member is the exit code when the run ends here: 0 for success, 1 for
// a failed output or display, 2 for a usage error, or the import's own code. It is empty when the
// caller has to go on.
CommandLineOutcome handleCommandLine(int argc, char *argv[])
{
    // These setters are static and work before an application object exists; the version text
    // below reads both values back.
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
    // One dash or two, as Qt's own options: -help, -version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help option would offer a --help-all with Qt's options, which this program does
    // not print.
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    // The parser only records this option, because parse is called and not process, which would
    // print the version and exit by itself.
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption reportOption(
        QStringLiteral("report"),
        QStringLiteral("Prints every result of the settings window and the frame view for the "
                       "stored settings and the data files, one \"name: text\" line each, "
                       "without a display."));
    const QCommandLineOption at(
        QStringLiteral("at"),
        QStringLiteral("The report's or the targets' time, ISO 8601: 2027-02-19T21:00Z, "
                       "with an offset, or local (default: now)."),
        QStringLiteral("TIME"));
    const QCommandLineOption place(
        QStringLiteral("place"),
        QStringLiteral("The report's or the targets' place instead of the frame view's: latitude "
                       "and longitude in degrees, and an elevation in metres."),
        QStringLiteral("LAT,LON[,ELEV]"));
    const QCommandLineOption targetsOption(
        QStringLiteral("targets"),
        QStringLiteral("Prints tonight's catalogue objects for the stored camera and optic, "
                       "ranked by the hours of darkness above the altitude, then the fill nearest "
                       "60 %, as tab-separated values with a header line, without a display."));
    // One array serves both for declaring the filters and for reading them. The first name of an
    // entry is what takeTargetsOption receives, so a name changed here must be changed there as
    // well.
    const QCommandLineOption targetFilters[] = {
        { QStringLiteral("min-altitude"),
          QStringLiteral("--targets: the altitude the hours are counted above (default 30)."),
          QStringLiteral("DEG") },
        { QStringLiteral("min-hours"),
          QStringLiteral("--targets: the fewest hours above it in the dark (default 2)."),
          QStringLiteral("H") },
        { QStringLiteral("fill"),
          QStringLiteral("--targets: the fill of the sensor's short side by the major axis, per "
                         "cent (default 20-90)."),
          QStringLiteral("LOW-HIGH") },
        { QStringLiteral("panels"),
          QStringLiteral("--targets: the most panels at the best camera angle (default 1)."),
          QStringLiteral("N") },
        { QStringLiteral("max-surface-brightness"),
          QStringLiteral("--targets: the brightest sky accepted, magnitudes per square "
                         "arc-second from 10 to 23: objects of a fainter mean surface brightness "
                         "are left out (default off)."),
          QStringLiteral("MAG") },
        { QStringLiteral("min-moon-distance"),
          QStringLiteral("--targets: the least distance from the Moon in the middle of the "
                         "darkness, degrees (default off)."),
          QStringLiteral("DEG") },
        { QStringLiteral("type"),
          QStringLiteral("--targets: OpenNGC's type codes, G,PN,OCl,GCl,HII,EmN,RfN,DrkN,... "
                         "(default all)."),
          QStringLiteral("T,...") },
    };
    const QCommandLineOption importOption(
        QStringLiteral("import"),
        QStringLiteral("Adds the telescopes and CCDs of a planetarium program's ocular.ini that "
                       "are new to the lists to optidata.txt and sensordata.txt in the working "
                       "folder, one line for each entry added or skipped, without a display."),
        QStringLiteral("FILE"));
    parser.addOptions({ reportOption, at, place, targetsOption, importOption });
    for (const QCommandLineOption &option : targetFilters)
        parser.addOption(option);

    // Converted by hand, since QCoreApplication::arguments needs an application object and none
    // exists yet.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QtArguments qt = takeQtOptions(arguments);
    // After an error among Qt's options the parser is not run at all. Its results may then not be
    // asked for, which is why the tests below begin with parsed.
    const bool parsed = qt.error.isEmpty() && parser.parse(qt.rest);
    const bool strayArgument = parsed && !parser.positionalArguments().isEmpty();
    // The time and the place are the report's and the targets': without either they are a
    // usage error, as the filters without --targets; a filter's refused value is one too.
    const bool job = parsed && (parser.isSet(reportOption) || parser.isSet(targetsOption));
    bool filterSet = false;
    TargetsRequest targets;
    std::optional<QString> refusedFilter;
    for (const QCommandLineOption &option : targetFilters) {
        if (!parsed || !parser.isSet(option))
            continue;
        // Set even when the value is refused, so that a filter without --targets is reported as
        // misplaced first.
        filterSet = true;
        // Keeps the first refusal in the order of the array, not of the command line. Later
        // filters are then not read; targets stays half filled, but a refusal ends the run before
        // it is used.
        if (!refusedFilter)
            refusedFilter
                = takeTargetsOption(option.names().front(), parser.value(option), targets);
    }
    // Holds at most one complaint. Wrong combinations come before a refused value: "--report" with
    // a bad "--fill" says that the filters belong to --targets.
    std::optional<QString> misplaced;
    if (parsed && !job && (parser.isSet(at) || parser.isSet(place)))
        misplaced = QStringLiteral("--at and --place belong to --report or --targets.");
    else if (filterSet && !parser.isSet(targetsOption))
        misplaced = QStringLiteral("The filters belong to --targets.");
    else if (job && parser.isSet(reportOption) && parser.isSet(targetsOption))
        misplaced = QStringLiteral("--report and --targets are two runs.");
    else if (job && parsed && parser.isSet(importOption))
        misplaced = QStringLiteral("--import is a run of its own.");
    else
        misplaced = refusedFilter;
    const bool withoutReport = misplaced.has_value();
    // Help is given only on a faultless line; "--help" beside an unknown option is still a usage
    // error. The test of parsed stands first so that isSet is not reached without a parse.
    if (!parsed || strayArgument || withoutReport || parser.isSet(help)) {
        // The usage names the program as it was started.
        const QCoreApplication application(argc, argv);
        if (parsed && !strayArgument && !withoutReport)
            return { printResult(parser.helpText(), "usage"), {} };
        // The parser's own text comes last: it is reached only when the parse itself failed, as
        // the other two faults require a successful one.
        const QString error = !qt.error.isEmpty() ? qt.error
            : strayArgument
            ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front())
            : withoutReport ? *misplaced
                            : parser.errorText();
        // Only the error is quoted, because it can repeat what the user typed; the help text must
        // keep its line breaks.
        print(stderr, QStringLiteral("skyframe: %1\n\n%2").arg(quoted(error), parser.helpText()));
        return { 2, {} };
    }
    // Comes before the jobs, so "--version --report" prints the version alone.
    if (parser.isSet(version)) {
        const QString text = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                           QCoreApplication::applicationVersion());
        return { printResult(text, "version"), {} };
    }
    // A report or targets run beside it was refused above, so the import has no other job to share
    // the run with.
    if (parser.isSet(importOption))
        return { runImport(parser.value(importOption)), {} };
    if (job) {
        // Time and place are handed on as typed and are not checked here. An option that was not
        // given leaves its member untouched.
        ReportRequest request;
        if (parser.isSet(at))
            request.at = parser.value(at);
        if (parser.isSet(place))
            request.place = parser.value(place);
        if (parser.isSet(reportOption))
            return { std::nullopt, {}, request };
        // The filters gathered above travel together with the time and place. The outcome's report
        // member stays empty, which tells this job from a plain report.
        targets.report = request;
        return { std::nullopt, {}, std::nullopt, targets };
    }
    // Reached only when the window is wanted, so the other runs work without a display. The
    // request holds what Qt's options said of it.
    DisplayProbe probe = probeDisplay(qt.display);
    if (probe.problem) {
        print(stderr, QStringLiteral("skyframe: %1\n").arg(*probe.problem));
        return { 1, {} };
    }
    // No exit code: the caller goes on to the window with the probed display, which is moved out
    // because the probe ends here.
    return { std::nullopt, std::move(probe.display) };
}

} // namespace skyframe
