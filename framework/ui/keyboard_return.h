#pragma once
// A system dialog (print, save) takes the window's activation, and without a window manager nothing gives it
// back when the dialog closes: the window keeps no active focus item and Escape, Tab and shortcuts go nowhere.
// Taken before the dialog, given back after it.
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace fw {

class KeyboardReturn {
public:
    // The window that has the keyboard now, and the item in it that has it.
    KeyboardReturn();
    // Activates that window again and gives the item the keyboard (or the window's content when the item is gone).
    void giveBack() const;

private:
    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> item_;
};

}  // namespace fw
