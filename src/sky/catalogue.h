// The deep-sky catalogue: OpenNGC's NGC and IC objects with the Messier, Caldwell, Barnard and
// other objects of its addendum, read from the compact tab-separated file that
// tools/deepsky-catalogue.py makes. Positions are J2000. No Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skyframe::sky {

struct DeepSkyObject {
    std::string name; // "NGC 224"
    std::string type; // OpenNGC's code: "G", "OCl", "HII", ...
    std::optional<double> rightAscension; // degrees, J2000
    std::optional<double> declination;
    std::optional<double> major; // arc-minutes
    std::optional<double> minor;
    std::optional<double> positionAngle; // degrees, north through east
    std::optional<double> magnitude;
    char band = 'V'; // of the magnitude: 'V', else 'B'
    std::string designations; // the other names it goes by, comma-separated: "M 31"
    std::string commonNames; // "Andromeda Galaxy"
    // Mean within the 25 mag/arcsec^2 isophote, B band, mag/arcsec^2: OpenNGC gives it for
    // galaxies only.
    std::optional<double> surfaceBrightness;
};

// How the frame draws an object's catalogue ellipse at the size framed (degrees): as the ellipse,
// or as a circle of that size. Sizes this many times apart are of different things: the
// catalogue's axes of a core or a cluster (IC 1396's 14' in a 170' nebula), or of the whole the
// object is part of (the Veil's 210' for its western arc's 70'). An ellipse this many times
// longer than wide without a position angle is no shape either: its angle would be made up
// (NGC 7000's 120' x 30'). Without a size framed only the catalogue's axes count.
constexpr double farApart = 2.5;
struct FramedShape {
    enum class Kind { Ellipse, NoEllipse, SizesApart, NoAngle };
    Kind kind = Kind::NoEllipse;
    double axisRatio = 1; // minor over major, of an ellipse
    double positionAngle = 0;
};
FramedShape framedShape(const DeepSkyObject &object, std::optional<double> size);

// A catalogue's designation as a key: the catalogue's letters in capitals, then the number
// without leading zeros: ("Sh2-", "0155") -> "SH2-155". Made by the name matcher.
using Key = std::string;

class Catalogue {
public:
    // Reads the file's text. A line that does not hold an object (too few fields, a number that
    // does not parse) is skipped and counted; '#' starts a comment line. A line of an older file,
    // without the surface brightness, holds an object without it.
    explicit Catalogue(std::string_view text);

    const std::vector<DeepSkyObject> &objects() const { return m_objects; }
    std::size_t skippedLines() const { return m_skipped; }

    // The object a designation key or a common name key (see names.h) belongs to.
    std::optional<std::size_t> withDesignation(const Key &key) const;
    std::optional<std::size_t> withCommonName(const std::string &key) const;

private:
    std::vector<DeepSkyObject> m_objects;
    std::size_t m_skipped = 0;
    std::unordered_map<Key, std::size_t> m_designations;
    std::unordered_map<std::string, std::size_t> m_commonNames;
};

// The largest catalogue file read: many times the one installed, far below what would strain
// memory.
constexpr std::size_t maxCatalogueBytes = 16 * 1024 * 1024;

// Reads the catalogue from a regular file of at most maxCatalogueBytes. Throws Error with words
// for the user: the system's reason, or that the file is too large.
Catalogue readCatalogue(const std::string &path);

// OpenNGC's object type in words: "G" -> "galaxy", "OCl" -> "open cluster"; an unknown code
// as it is.
std::string typeName(std::string_view code);

} // namespace skyframe::sky
