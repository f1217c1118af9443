// The display the program is to open, tried before Qt opens it: Qt ends with an abort and a core
// dump when the platform it is told to use does not exist, or when that platform's display does
// not answer.
#pragma once

#include <QString>

#include <optional>

struct xcb_connection_t;

namespace skyframe {

// What the command line says about the display; empty where it says nothing.
struct DisplayRequest {
    std::optional<QString> platform; // -platform
    QString display; // -display, the X display
    QString pluginPath; // -platformpluginpath
};

// The connection that tried an X display, kept open until Qt has opened its own: an X server
// whose last client leaves resets itself, and refuses the next client for a moment.
class HeldDisplay {
public:
    HeldDisplay() = default;
    explicit HeldDisplay(xcb_connection_t *connection) : m_connection(connection) { }
    HeldDisplay(HeldDisplay &&other) noexcept;
    HeldDisplay &operator=(HeldDisplay &&other) noexcept;
    ~HeldDisplay() { release(); }
    void release();

private:
    xcb_connection_t *m_connection = nullptr;
};

struct DisplayProbe {
    // Nothing when Qt will find a display to open; else the line to say why not, without the
    // program's name: no platform of that name, or no display.
    std::optional<QString> problem;
    HeldDisplay display;
};

DisplayProbe probeDisplay(const DisplayRequest &request);

} // namespace skyframe
