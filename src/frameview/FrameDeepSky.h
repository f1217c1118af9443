// What the frame view shows of the deep sky: the catalogue objects the chosen name stands for,
// their real shape, the camera angle with the fewest panels, where each panel points and the
// photograph under them, in words and as the picture's content.
#pragma once

#include "calc/framing.h"
#include "frameview/DeepSky.h"
#include "frameview/FramePicture.h"
#include "frameview/FrameTexts.h"
#include "sky/ephemeris.h"
#include "sky/timeplace.h"
#include "sky/visibility.h"

#include <QString>

#include <vector>

namespace skyframe {

// The catalogue objects a name stands for, or the words saying why there are none.
struct SkyMatch {
    std::vector<sky::Found> found;
    QString error; // the catalogue could not be read
    QString typed; // the Catalogue box's text it was found for, or blank for the list's name
    bool waiting = false; // for the catalogue, read meanwhile: nothing to say yet
};
// `override` (the view's Catalogue box), when not blank, stands for the name. The common names
// the object list writes beside designations mean what their entries do.
SkyMatch matchObject(const QString &name, const QString &override, const sky::ListNames &list);

// The common names of the settings window's object list.
sky::ListNames objectListNames(const TConfigform &settings);

// A catalogue object found.
const sky::DeepSkyObject &objectOf(const sky::Found &found);

// The middle of the objects found, J2000: the optical axis. None when one of them has no
// position.
std::optional<framing::SkyPosition> aimOf(const SkyMatch &match);

// An object the Catalogue box found is framed at its own size, its major axis (several: as far
// as they reach around their middle), and named by it in the captions and lines; without a size
// in the catalogue the list's stays.
void takeChosenObject(const SkyMatch &match, FrameSnapshot &snapshot);

// The shape the frame view's core counts panels for: the object's axis ratio and position angle,
// when one object with a minor axis was found (no angle: its major axis north to south). None, a
// circle of the size framed, where that size and the catalogue's major axis are more than 2.5
// times apart, or the ellipse is over 2.5 times longer than wide and has no position angle.
void takeShape(const SkyMatch &match, framing::Inputs &inputs);

struct SkyTexts {
    QString match; // "M31 = NGC 224: galaxy, 177.8' x 69.7', PA 35°, V 3.4"
    // When the list's size and the catalogue's major axis differ by over 20 %, or why the
    // catalogue's ellipse is drawn as a circle.
    QString sizeNote;
    QString bestAngle; // "Turn the camera to 103°: 1 x 3 panels"
    QString panelCentres; // "Panel centres, arc-minutes north and east: 1: ..."
    QString credit; // the photograph's
    QString photoToDecode; // the chosen photograph's file while it is not decoded
    // With the view's time and place: where the object stands, its night, and the panels'
    // centres as right ascension and declination of the date.
    QString night;
    QString panelCoordinates;
    // Every panel, for Save picture..., Copy and the report: the two lists above whole, the
    // centres also as J2000 (mounts and planetarium programs take it), and all of them as CSV
    // with a header line. Written when asked for: a large mosaic's are long, and a key in the
    // settings window changes them.
    QString allPanelCentres() const;
    QString panelCoordinatesJ2000() const;
    QString allPanelCoordinates() const;
    QString panelTable() const;
    PictureSky picture;
    // What they are written from: the panels' offsets (arc-minutes; none beyond the panels
    // listed) and the aim, J2000 and of the date, when there is one.
    std::vector<framing::Offset> centres;
    std::optional<framing::SkyPosition> aim;
    std::optional<framing::SkyPosition> aimOfDate;
};

// The view lists this many panel centres, and how many more there are.
constexpr int shownPanelCentres = 9;

// An object's night changes with its position, the time and the place, not with the optics or
// the camera: worked out once for each, not at every change of the settings window (it follows
// the object through the night and the year, some milliseconds).
class ObjectNight {
public:
    const QString &text(const framing::SkyPosition &aim, const sky::ZonedTime &when,
                        const sky::Place &where);
    // Its night as the text tells it.
    const sky::Visibility &visibility(const framing::SkyPosition &aim, const sky::ZonedTime &when,
                                      const sky::Place &where);

private:
    struct For {
        double rightAscension, declination;
        sky::ZonedTime when;
        sky::Place where;
        bool operator==(const For &) const = default;
    };
    std::optional<For> m_for;
    sky::Visibility m_visibility;
    QString m_text;
};

// The photographs decoded for the picture, kept for every view: the file's, or none while it is
// not decoded.
const DecodedPhoto *decodedPhoto(const QString &file);
void keepDecodedPhoto(const QString &file, const DecodedPhoto &photo);

// The texts and the picture's sky for a match, the inputs and their report. The photograph only
// when `photo`, an installed set holds one and it is decoded (else its file is to decode); the
// night with a time and a place, told in the time's zone.
SkyTexts describeSky(const QString &name, const SkyMatch &match, const framing::Inputs &inputs,
                     const framing::Report &report, bool photo,
                     const std::optional<sky::ZonedTime> &when,
                     const std::optional<sky::Place> &where, ObjectNight &night);

} // namespace skyframe
