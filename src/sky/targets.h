// Targets tonight: every catalogue object's night at a place (its passage and the hours of the
// night's darkness above an altitude, the Moon's distance), its fill of the sensor and the panels
// at its best camera angle, the filters an imager narrows them by and the ranking. The night is
// worked out once for a place, a night and an altitude, the framing once for a camera and optic;
// filtering and sorting run on those rows alone. No Qt.
#pragma once

#include "calc/shape.h"
#include "sky/catalogue.h"
#include "sky/ephemeris.h"
#include "sky/visibility.h"

#include <optional>
#include <string>
#include <vector>

namespace skyframe::sky {

// One object's night.
struct TargetNight {
    double darkHours = 0; // of the night's darkness above the altitude
    Passage passage; // the next after the time
    std::optional<double> moonSeparation; // degrees, at the middle of the darkness
};

// Every object's night, in the catalogue's order, for a time, a place and an altitude.
struct Tonight {
    double jd = 0;
    Place place;
    double altitude = wellPlaced;
    Darkness darkness; // the same for every object: worked out once
    double moonIlluminated = 0; // fraction of the disc, at the middle of the darkness
    std::vector<TargetNight> nights;
};
Tonight tonight(const Catalogue &catalogue, double jd, const Place &place, double altitude);

// The camera and optic the objects are framed for: mm, and the panels' shared fraction.
struct TargetSetup {
    double focalLength = 0;
    framing::Size sensor;
    double overlap = 0.15;
    bool operator==(const TargetSetup &) const = default;
};

// One object against the setup. Without a major axis in the catalogue there is nothing to frame.
struct TargetFrame {
    std::optional<double> fill; // the major axis over the sensor's short side
    int columns = 1; // panels at the best angle
    int rows = 1;
    std::optional<int> angle; // the best camera angle; none for a circle (any angle)
    int panels() const { return columns * rows; }
};
std::vector<TargetFrame> targetFrames(const Catalogue &catalogue, const TargetSetup &setup);

// The catalogue's ellipse as the frame is turned for it: its axes and position angle, a circle
// where it has no minor axis, or is over 2.5 times longer than wide without a position angle
// (its angle would be made up). Degrees; none without a major axis.
std::optional<framing::Ellipse> shapeOf(const DeepSkyObject &object);

// The mean surface brightness, magnitudes per square arc-second: the magnitude spread over the
// ellipse. None without a magnitude and a major axis.
std::optional<double> surfaceBrightness(const DeepSkyObject &object);

// What the user narrows the list by. A range that cannot hold (low above high, negative hours)
// is the caller's to refuse; here every bound is taken as given.
struct TargetFilter {
    std::vector<std::string> types; // OpenNGC's codes; empty: every type
    std::optional<double> fillLow = 0.2; // fractions of the short side
    std::optional<double> fillHigh = 0.9;
    std::optional<int> panels = 1; // the most panels allowed at the best angle
    std::optional<double> minHours = 2; // above the altitude in the darkness
    // The brightest sky accepted, magnitudes per square arc-second: an object fainter than it
    // is left out. Off by default.
    std::optional<double> skyBrightness;
    std::optional<double> moonDistance; // the least, degrees; off by default
};

// The sky and Moon filters a typed value must keep to: a sky from 10 to 23 mag/arcsec², as
// the exposure advice's sky box takes it, and a Moon from 0 to 180 degrees away.
constexpr double brightestSky = 10;
constexpr double darkestSky = 23;
constexpr double farthestMoon = 180;

enum class TargetColumn {
    Designation,
    CommonName,
    Type,
    Size,
    Fill,
    Panels,
    Angle,
    Hours,
    Transit,
    TransitAltitude,
    MoonSeparation,
    MoonIlluminated,
    Magnitude,
    SurfaceBrightness
};

// The rows' order: by a column either way; without one the ranking: the hours, most first, then
// the fill closest to 60 %, then the catalogue's order.
struct TargetOrder {
    std::optional<TargetColumn> column;
    bool descending = false;
};
constexpr double bestFill = 0.6;

// The objects (indexes into the catalogue) that pass the filter, in the order. The nights and
// frames are the catalogue's, one an object.
std::vector<std::size_t> rankTargets(const Catalogue &catalogue, const Tonight &night,
                                     const std::vector<TargetFrame> &frames,
                                     const TargetFilter &filter, const TargetOrder &order = {});

// Whether a night's rows hold for a time, a place and an altitude: the same place and altitude,
// the time in the same night.
bool holdsFor(const Tonight &night, double jd, const Place &place, double altitude);

// The nights of the last place, night and altitude asked for, and the frames of the last setup:
// a new time in the same night finds the rows made.
class TargetCache {
public:
    const Tonight &night(const Catalogue &catalogue, double jd, const Place &place,
                         double altitude);
    const std::vector<TargetFrame> &frames(const Catalogue &catalogue, const TargetSetup &setup);
    // Whether night() would find the rows made.
    bool holds(double jd, const Place &place, double altitude) const;

private:
    std::optional<Tonight> m_night;
    std::optional<TargetSetup> m_setup;
    std::vector<TargetFrame> m_frames;
};

// Whether two times fall in the same night at a place: the same darkness (its dawn), or without
// one the same day.
bool sameNight(const Darkness &a, double jdA, const Darkness &b, double jdB);

} // namespace skyframe::sky
