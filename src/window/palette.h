// The light palette of the settings window, its dialogs and the About box: their colours are
// part of their design (black text on the light face, aqua captions, blue and red headings), so
// they keep them under a dark desktop theme. Newer windows follow the desktop's palette.
#pragma once

#include <QPalette>

namespace skyframe {

// Every role of every colour group set, so that nothing is taken from the desktop's palette.
const QPalette &lightPalette();

} // namespace skyframe
