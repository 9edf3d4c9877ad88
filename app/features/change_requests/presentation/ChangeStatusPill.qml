import QtQuick
import Kivora.Widgets

// A request's status as a pill in its colour pair (label and colours from the view model); no icon, no action.
Pill {
    objectName: "changeStatusPill"
}
