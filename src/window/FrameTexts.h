// The frame view's texts: what it takes from the settings window, and the words and numbers it
// writes for a report.
#pragma once

#include "calc/framing.h"
#include "sky/ephemeris.h"
#include "window/FramePicture.h"

#include <QString>

namespace skyframe {

class TConfigform;

// What the frame view takes from the settings window.
struct FrameSnapshot {
    framing::Inputs inputs;
    QString camera;
    // The size guide's object while the object-size box still holds its size, else "Object".
    QString object;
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
    std::optional<double> when;
    std::optional<sky::Place> where;
    bool operator==(const FrameSnapshot &) const = default;
};

// Reads the boxes, the lists' choices and the chosen camera's record with the program's number
// parser; changes nothing. The frame view's own seeing, binning and overlap stay at their
// defaults.
FrameSnapshot readSnapshot(const TConfigform &settings);

// Everything the frame view writes, in the program's number forms and decimal separator.
struct FrameTexts {
    PictureLabels picture;
    QString filmField; // "1.0 x 0.7 degrees": the settings window's film line
    QString sensorField; // its sensor line
    QString sensorSize; // "22.1 x 14.7 mm"
    QString discSize; // "18.32 mm": its image size on film or sensor, at the list's size
    QString scale; // "0.65 x 0.65": its arc-seconds per pixel at binning 1
    QString summary;
    QString scaleLine;
    QString verdict;
    QString planetary;
    QString limits;
};
FrameTexts describe(const FrameSnapshot &snapshot, const framing::Report &report);

} // namespace skyframe
