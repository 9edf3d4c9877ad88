import QtQuick
import Kivora.Theme
import Kivora.Widgets

// What shows over the app while it is away: the surface colour and the brand mark, nothing that moves.
Rectangle {
    id: cover
    objectName: "privacyCover"
    color: Theme.colors.surface

    BrandLogo {
        anchors.centerIn: parent
        size: 64
    }
}
