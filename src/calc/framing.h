// The frame view's geometry and advice: the film and sensor frames, the object's disc in the focal
// plane, the mosaic that covers it, the image scale against the seeing, the focal ratio for
// planetary imaging and the Airy disc. Plain numbers in, plain numbers out, in doubles. No Qt.
#pragma once

#include <optional>
#include <vector>

namespace skyframe::framing {

// The 35 mm film frame, mm.
constexpr double filmWidth = 36;
constexpr double filmHeight = 24;
// Green light, micrometres: the wavelength of the diffraction figures.
constexpr double wavelength = 0.55;
constexpr int maxBinning = 4;
// Panels along one axis are counted up to this; a mosaic beyond it is no plan anyone follows.
constexpr int maxPanels = 1'000'000;

// What the frame view reads from the settings window. An input that is missing, does not parse
// or makes no sense (not above zero) is left empty.
struct Inputs {
    std::optional<double> focalLength; // system focal length, mm
    std::optional<double> focalRatio; // system f-ratio
    std::optional<double> aperture; // mm
    std::optional<double> objectSize; // angular size, degrees
    std::optional<double> pixelsAcross; // the camera record's pixel counts
    std::optional<double> pixelsDown;
    std::optional<double> pixelWidth; // micrometres
    std::optional<double> pixelHeight;
    double seeing = 2.0; // arc-seconds FWHM
    int binning = 1;
    double overlap = 0.15; // fraction of a panel's side shared with its neighbour
    // The object's shape from the catalogue: its minor over its major axis (none: a disc) and
    // the major axis' position angle, degrees from north through east.
    std::optional<double> axisRatio;
    double positionAngle = 0;
    // The direction of the sensor's long side, degrees from north through east: at 90 it lies
    // east to west, as a landscape frame with north up.
    double cameraAngle = 90;
    bool operator==(const Inputs &) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size &) const = default;
};

// What keeps a part of the view from being worked out, in the order the user should fix it.
// ImageTooLarge: the object's image is beyond the range of a double at this focal length.
enum class Gap {
    FocalLength,
    ObjectSize,
    ObjectTooLarge,
    ImageTooLarge,
    PixelSize,
    Camera,
    FocalRatio,
    Aperture
};

enum class AngleUnit { Degrees, ArcMinutes, ArcSeconds };

// The unit a field of view is told in: degrees above 1 degree, else arc-minutes above 1
// arc-minute, else arc-seconds. The width decides for both sides.
AngleUnit fieldUnit(double widthDegrees);
// An angle in degrees told in the unit: 0.5 degrees in ArcMinutes -> 30.
double inUnit(double degrees, AngleUnit unit);
// The unit that suits a single angle: degrees from 1 degree, arc-minutes from 1 arc-minute.
AngleUnit angleUnit(double degrees);

// Field of view in degrees of a frame of width x height mm at a focal length in mm.
Size fieldOfView(Size frame, double focalLength);
// Size in the focal plane of an object of angular size a: 2F tan(a/2), mm.
double imageSize(double angleDegrees, double focalLength);
// Panels along one axis covering a disc of diameter `disc` with panels of side `side` that share
// `overlap` of their side: 1 when the disc fits, else ceil((d - o s) / (s (1 - o))), at most
// maxPanels.
int panelsAlong(double disc, double side, double overlap);
// Arc-seconds per pixel of a pixel (micrometres) at a focal length (mm): 206.265 p / F.
double imageScale(double pixel, double focalLength);

struct Mosaic {
    int columns = 1;
    int rows = 1;
    Size step; // from one panel to the next, mm
    Size extent; // the whole grid, mm
    bool operator==(const Mosaic &) const = default;
};

enum class Verdict { OverSampled, WellSampled, UnderSampled };

struct Sampling {
    Size scale; // arc-seconds per pixel at the chosen binning
    double judged = 0; // the larger of the two
    double lowest = 0; // seeing / 3 and seeing / 2: the well-sampled range
    double highest = 0;
    Verdict verdict = Verdict::WellSampled;
    // When over-sampled: the smallest binning that brings the scale into the range, if any, and
    // the scale it gives.
    std::optional<int> binningToUse;
    std::optional<double> scaleToUse;
    bool operator==(const Sampling &) const = default;
};

struct Planetary {
    double nyquistRatio = 0; // the focal ratio at which the pixel samples the diffraction limit
    std::optional<double> barlow; // nyquistRatio / the f-ratio now, when the f-ratio is known
    bool operator==(const Planetary &) const = default;
};

struct Report {
    std::vector<Gap> gaps;
    Size film; // mm, always there
    std::optional<Size> filmField; // degrees
    std::optional<Size> sensor; // mm
    std::optional<Size> sensorField; // degrees
    std::optional<double> disc; // diameter, mm
    std::optional<Size> discPixels; // at the chosen binning, as every pixel figure
    std::optional<double> shortSideFill; // disc over the sensor's short side
    // The object's extent along the sensor's width and height at the camera angle, mm.
    std::optional<Size> objectExtent;
    std::optional<Mosaic> mosaic; // only when the object does not fit on the sensor
    std::optional<Sampling> sampling;
    std::optional<Planetary> planetary;
    std::optional<double> airy; // diameter, micrometres
    std::optional<double> airyPixels;
    std::optional<double> dawes; // arc-seconds
    std::optional<double> dawesPixels;

    bool lacks(Gap gap) const;
    bool operator==(const Report &) const = default;
};

Report frame(const Inputs &inputs);

// A scale bar of a round length (1, 2 or 5 times a power of ten) in the unit that suits, no
// longer than `longest` mm in the focal plane.
struct ScaleBar {
    double value = 0;
    AngleUnit unit = AngleUnit::Degrees;
    double length = 0; // mm
};
std::optional<ScaleBar> scaleBar(double focalLength, double longest);

} // namespace skyframe::framing
