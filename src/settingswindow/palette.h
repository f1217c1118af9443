// The light look of the settings window, its dialogs and the About box: their colours are part
// of their design (black text on the light face, aqua captions, blue and red headings), so they
// keep them under a dark desktop theme. Newer windows follow the desktop's palette and style.
#pragma once

#include <QPalette>

class QWidget;

namespace skyframe {

// Every role of every colour group set, so that nothing is taken from the desktop's palette.
const QPalette &lightPalette();

// Gives a window and every widget in it the light palette, and the Fusion style in place of a
// desktop style that paints faces of its own under the palette's black text (a dark theme's
// buttons and lists). Call it once the window's widgets are made; a widget made later (a pick
// list's popup) is given the look by itself.
void applyLightLook(QWidget &window);

} // namespace skyframe
