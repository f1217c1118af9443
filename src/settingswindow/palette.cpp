// The settings window's own light palette, and the style that draws it.
#include "settingswindow/palette.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace skyframe {

namespace {

// The relative luminance of a colour, as contrast is judged for reading.
double luminance(const QColor &colour)
{
    const auto linear
        = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

// The contrast of text on a face, from 1 (none) to 21 (black on white); 4.5 reads as body text.
double contrast(const QColor &text, const QColor &face)
{
    const double a = luminance(text);
    const double b = luminance(face);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Whether the style paints a push button and a pick list of the light palette with faces that
// the palette's button text reads on. Some styles take the faces from a theme of their own.
bool drawsLightFacesReadably(const QStyle &style)
{
    const QPalette &light = lightPalette();
    QImage image(60, 24, QImage::Format_ARGB32_Premultiplied);
    const auto readable = [&](auto draw) {
        image.fill(light.color(QPalette::Window));
        QPainter painter(&image);
        draw(painter);
        painter.end();
        return contrast(light.color(QPalette::ButtonText),
                        image.pixelColor(image.width() / 2, image.height() / 2))
            >= 4.5;
    };
    const auto prepared = [&](QStyleOption &option) {
        option.palette = light;
        option.rect = image.rect();
        option.state |= QStyle::State_Enabled;
    };
    return readable([&](QPainter &painter) {
               QStyleOptionButton button;
               prepared(button);
               button.state |= QStyle::State_Raised;
               style.drawControl(QStyle::CE_PushButtonBevel, &button, &painter);
           })
        && readable([&](QPainter &painter) {
               QStyleOptionComboBox list;
               prepared(list);
               // The face, left of the arrow.
               list.rect.setWidth(2 * image.width());
               style.drawComplexControl(QStyle::CC_ComboBox, &list, &painter);
           });
}

// The desktop's style where it draws the light look readably, else Fusion, which follows the
// palette. The desktop's style is judged again only when it changes.
QStyle *lightLookStyle()
{
    QStyle *desktop = QApplication::style();
    static QString judged;
    static bool readable = true;
    if (desktop->name() != judged) {
        judged = desktop->name();
        readable = drawsLightFacesReadably(*desktop);
    }
    if (readable)
        return desktop;
    static QPointer<QStyle> fusion;
    if (!fusion) {
        fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        // Gone with the application, as the application's own style is.
        fusion->setParent(qApp);
    }
    return fusion;
}

} // namespace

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
        for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text,
                                          QPalette::ButtonText, QPalette::HighlightedText })
            light.setColor(QPalette::Disabled, role, greyed);
        light.setColor(QPalette::Disabled, QPalette::Base, face);
        light.setColor(QPalette::Disabled, QPalette::Highlight, QColor(200, 200, 200));
        return light;
    }();
    return palette;
}

void applyLightLook(QWidget &window)
{
    window.setPalette(lightPalette());
    QStyle *style = lightLookStyle();
    if (style == QApplication::style())
        return;
    // A widget's style is not handed down to its children.
    window.setStyle(style);
    for (QWidget *child : window.findChildren<QWidget *>())
        child->setStyle(style);
}

} // namespace skyframe
