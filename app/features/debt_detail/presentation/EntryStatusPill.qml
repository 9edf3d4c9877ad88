import QtQuick
import Kivora.Widgets

// An entry's state as a pill.
Pill {
    objectName: "entryPill"
}
