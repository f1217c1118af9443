// The role screen readers hear for the program's own windows.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

namespace skyframe {

// A plain top-level widget reads to screen readers as a filler; a window of class `Window` reads
// as a window (a frame) instead. Called from the window's constructor: the first call installs the
// interface for all of them.
template<class Window> void reportAsWindow()
{
    static const bool installed
        = (QAccessible::installFactory(
               [](const QString &, QObject *object) -> QAccessibleInterface * {
                   if (auto *window = dynamic_cast<Window *>(object))
                       return new QAccessibleWidget(window, QAccessible::Window);
                   return nullptr;
               }),
           true);
    Q_UNUSED(installed);
}

} // namespace skyframe
