// skyframe --import FILE.
#include "app/importrun.h"

#include "app/commandline.h"
#include "calc/errors.h"
#include "data/equipment.h"
#include "data/ocular.h"

#include <QDir>

namespace skyframe {

namespace {

using equipment::DataFile;
using equipment::Kind;

// A text of the file as a line shows it: control characters as their symbols, so that a name
// cannot command the terminal.
QString shown(const QString &text)
{
    return QString::fromStdString(quotedText(text.toStdString()));
}

// Prints the reason on stderr and gives the exit status 1, so that each step of runImport can end
// the run with one return.
int failure(const QString &reason)
{
    print(stderr, QStringLiteral("skyframe: %1\n").arg(reason));
    return 1;
}

} // namespace

int runImport(const QString &file)
{
    ocular::Import import = ocular::readFile(file);
    if (!import.failure.isEmpty())
        return failure(shown(import.failure));
    const QString folder = QDir::currentPath();
    std::optional<DataFile> cameras;
    std::optional<DataFile> optics;
    // The pairs hold the addresses of the two optionals, so emplace fills the variables outside
    // the loop. A load that throws returns at once, so past the loop both hold a value and can be
    // dereferenced.
    for (const auto &[kind, loaded] :
         { std::pair { Kind::Cameras, &cameras }, std::pair { Kind::Optics, &optics } }) {
        try {
            loaded->emplace(DataFile::load(kind, folder));
        } catch (const std::exception &error) {
            return failure(equipment::readFailure(error, kind));
        }
    }
    ocular::markKnown(import.candidates, *cameras, *optics);
    std::vector<ocular::Candidate> chosen;
    QString lines;
    // The lines are only gathered here: "added" becomes true with the save further down, and when
    // that fails they are dropped and the reason is printed instead.
    for (const ocular::Candidate &candidate : import.candidates) {
        const QString kind
            = candidate.kind == Kind::Cameras ? QStringLiteral("camera") : QStringLiteral("optic");
        const QString name = shown(candidate.entry.texts.value(0));
        const QString list = equipment::fileName(candidate.kind);
        if (candidate.isNew())
            chosen.push_back(candidate);
        // One arg() call puts all the texts in together, so a name that itself holds "%3" is shown
        // as it stands. An entry that is not new is either known, and its list is named, or
        // carries its own refusal.
        lines += candidate.isNew()
            ? QStringLiteral("added %1 \"%2\" to %3\n").arg(kind, name, list)
            : QStringLiteral("skipped %1 \"%2\": %3\n")
                  .arg(kind, name,
                       candidate.known ? QStringLiteral("already in %1").arg(list)
                                       : shown(candidate.refusal));
    }
    // One call takes the chosen cameras and optics together, and is made even when nothing was
    // chosen.
    const equipment::SaveResult saved = ocular::add(chosen, *cameras, *optics);
    if (saved.status != equipment::SaveStatus::Saved)
        return failure(QStringLiteral("no data file changed: %1").arg(shown(saved.reason)));
    return printResult(lines, "import");
}

} // namespace skyframe
