// The equipment of a planetarium program's Oculars plugin, in its ocular.ini: telescopes become
// optics and CCDs cameras, both ways. Its two layouts are read: the arrays of today's plugin,
// [telescope] with size=N or [General] telescope_count=N and N\name, N\focalLength, N\diameter;
// [ccd] with N\name, N\resolutionX, N\resolutionY, N\pixel_width, N\pixel_height (or, without the
// pixel sizes, N\chip_width and N\chip_height in mm); and the older one group an entry,
// [telescope0], [ccd0], ... with the same keys without the N\. Qt Core only.
#pragma once

#include "data/equipment.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace skyframe::ocular {

// One telescope or CCD of the file, as an entry of the optics or the cameras.
struct Candidate {
    equipment::Kind kind = equipment::Kind::Optics;
    equipment::Entry entry; // its field texts, numbers as written in the file
    // Why it cannot be added ("Pixels across 1000000000: at most 1000000", "no name", "the same
    // name as an entry above"); empty when it can.
    QString refusal;
    // Already in the lists: an entry of that name (case aside) is in the data file.
    bool known = false;
    // Neither refused nor known: what the editor ticks and --import adds.
    bool isNew() const { return refusal.isEmpty() && !known; }
};

struct Import {
    std::vector<Candidate> candidates; // telescopes first, then CCDs, each in the file's order
    // Why nothing could be read ("ocular.ini: File access denied", "... is no INI file: line 3
    // reads "%%%""); then there are no candidates.
    QString failure;
};

// The most bytes of an ocular.ini that are read: 1 MB, hundreds of times the plugin's own.
constexpr std::size_t readLimit = 1024 * 1024;

// Reads the file at `path` the careful way (a regular file of at most readLimit bytes, never
// waiting on a pipe) and parses it.
Import readFile(const QString &path);
// The candidates of a file's bytes; `fileName` names it in the failure.
Import parse(std::string_view bytes, const QString &fileName = QStringLiteral("ocular.ini"));

// Marks the candidates already in the cameras' or optics' file (case aside).
void markKnown(std::vector<Candidate> &candidates, const equipment::DataFile &cameras,
               const equipment::DataFile &optics);

// Appends the candidates' entries to the end of their files and saves both files together
// (equipment::saveTogether): both are written, or neither file changes.
equipment::SaveResult add(const std::vector<Candidate> &chosen, equipment::DataFile &cameras,
                          equipment::DataFile &optics);

// An ocular.ini that the plugin reads, holding these optics as telescopes and these cameras as
// CCDs (entries of those kinds), with the keys it needs that the lists do not know set as a new
// entry of the plugin has them: the chip size from the pixels, no rotation, binning 1, no
// flips. UTF-8, LF line ends.
std::string exportText(const std::vector<equipment::Entry> &optics,
                       const std::vector<equipment::Entry> &cameras);
// Writes the text whole or not at all; the reason in the system's words when it fails.
std::optional<QString> writeFile(const QString &path, std::string_view text);

} // namespace skyframe::ocular
