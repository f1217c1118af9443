// The display the program is to open, tried before Qt opens it: Qt ends with an abort and a core
// dump when the platform it is told to use does not exist, or when that platform's display does
// not answer.
#pragma once

#include <QString>

#include <optional>

namespace skyframe {

// What the command line says about the display; empty where it says nothing.
struct DisplayRequest {
    std::optional<QString> platform; // -platform
    QString display; // -display, the X display
    QString pluginPath; // -platformpluginpath
};

// Nothing when Qt will find a display to open; else the line to say why not, without the
// program's name: no platform of that name, or no display.
std::optional<QString> displayProblem(const DisplayRequest &request);

} // namespace skyframe
