// The settings window's own light palette.
#include "window/palette.h"

namespace skyframe {

// Hands out one shared light palette, built by a lambda the first time the function is called and
// kept in a static, so every later call returns a reference to the same constant object. The
// constructor gives the basic roles to all colour groups at once, and the two-argument setColor
// calls add further roles in the same way. The Disabled group is overridden last.
const QPalette &lightPalette()
{
    static const QPalette palette = [] {
        const QColor face(240, 240, 240);
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        // window text, button, light, dark, mid, text, bright text, base, window
        QPalette light(black, face, white, QColor(160, 160, 160), QColor(200, 200, 200), black,
                       white, white, face);
        light.setColor(QPalette::ButtonText, black);
        light.setColor(QPalette::Midlight, QColor(227, 227, 227));
        light.setColor(QPalette::Shadow, QColor(105, 105, 105));
        light.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
        light.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
        light.setColor(QPalette::ToolTipText, black);
        light.setColor(QPalette::PlaceholderText, QColor(120, 120, 120));
        light.setColor(QPalette::Highlight, QColor(0, 120, 215));
        light.setColor(QPalette::HighlightedText, white);
        light.setColor(QPalette::Link, QColor(0, 0, 255));
        light.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
        const QColor greyed(120, 120, 120);
        // Keep this after the two-argument calls: those write every group, so setting
        // HighlightedText to white below this loop would put white back over the disabled grey.
        for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text,
                                          QPalette::ButtonText, QPalette::HighlightedText })
            light.setColor(QPalette::Disabled, role, greyed);
        light.setColor(QPalette::Disabled, QPalette::Base, face);
        light.setColor(QPalette::Disabled, QPalette::Highlight, QColor(200, 200, 200));
        return light;
    }();
    return palette;
}

} // namespace skyframe
