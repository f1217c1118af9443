// The frame view's texts: what it takes from the settings window, and the words and numbers it
// writes for a report.
#pragma once

#include "calc/framing.h"
#include "frameview/FramePicture.h"
#include "sky/timeplace.h"

#include <QString>

#include <initializer_list>

namespace skyframe {

class TConfigform;

// What the frame view takes from the settings window.
struct FrameSnapshot {
    framing::Inputs inputs;
    QString camera;
    // The size guide's object while the object-size box still holds its size, else "Object".
    QString object;
    // The chosen optic while the aperture and focal length boxes still hold its figures, else
    // "Optic"; the configuration's caption.
    QString optic;
    QString configuration;
    // The system focal length and f-ratio as the settings window shows them.
    QString focalLengthText;
    QString focalRatioText;
    // Without a system focal length: why, in the words of the box that causes it
    // ("the focal length is 0").
    QString focalLengthGap;
    int exposureEntry = -1; // the film exposure list's choice
    // For the Sun, the Moon and the planets: the list's size (degrees) that tonight's replaced
    // in inputs.objectSize, and tonight's polar diameter.
    std::optional<double> listSize;
    std::optional<double> polarSize;
    // The chosen entry of the object list, whatever the size box holds: the catalogue's key.
    QString listName;
    // The frame view's own: what its Catalogue box names instead, and whether it shows a photo.
    QString catalogue;
    bool photo = true;
    // The frame view's time and place, for a deep-sky object's night.
    std::optional<sky::ZonedTime> when;
    std::optional<sky::Place> where;
    bool operator==(const FrameSnapshot &) const = default;
};

// Reads the boxes, the lists' choices and the chosen camera's record with the program's number
// parser; changes nothing. The system focal length and f-ratio are taken as the settings window
// worked them out, before its boxes rounded them. The frame view's own seeing, binning and
// overlap stay at their defaults.
FrameSnapshot readSnapshot(const TConfigform &settings);

// A figure of the view: three significant digits, in the program's decimal separator, written
// out from a thousandth to a million and in the program's scientific form beyond.
//   11.18 -> "11.2"   0.6497 -> "0.650"   9.996 -> "10.0"   2870.4 -> "2870"
//   1.41263e30 -> "1.41E30"   1.23e-5 -> "1.23E-5"
QString figure(double value);
// An angle under a degree to the arc-second, as tonight's Sun and Moon are told, whose framing
// changes by that much from night to night: 1984.4 arc-seconds -> "33'04\"".
QString toTheArcSecond(double arcSeconds);

// A gap's words inside a line: "no system f-ratio"; names in it keep their capitals.
QString inLine(const QString &gap);

// The first of the gaps that keep a line from being worked out, in words: "Enter the telescope
// aperture".
QString firstGap(const framing::Report &report, const FrameSnapshot &snapshot,
                 std::initializer_list<framing::Gap> needs);

// Everything the frame view writes, its figures with three significant digits, in the program's
// decimal separator. Each pixel figure is at the chosen binning.
struct FrameTexts {
    PictureLabels picture;
    QString filmField; // "1.02 x 0.677 degrees": the settings window's film line
    QString sensorField; // its sensor line
    QString sensorSize; // "22.1 x 14.7 mm"
    QString discSize; // "18.4 mm": its image size on film or sensor, at the list's size
    QString scale; // "0.650 x 0.650": its arc-seconds per pixel, at the chosen binning
    QString opticLine; // the optic, the configuration, the focal length and f-ratio
    QString cameraLine; // the camera and its sensor
    QString summary;
    QString scaleLine;
    QString verdict;
    QString planetary;
    QString limits;

    // Those there are, one a line, as Save picture... and Copy give them with the picture.
    QStringList lines() const;
};
FrameTexts describe(const FrameSnapshot &snapshot, const framing::Report &report);

} // namespace skyframe
