import QtQuick
import Kivora.Images
import Kivora.Theme

// A tile of the photos tab: the picture is the pressable itself, kept light for a list that makes and reuses
// rows of them as it scrolls. The pointer, Tab with Enter, Return or Space, and screen readers (a button named
// `text`) press it; the kit's tint and focus ring are one rectangle over the picture, shown only while
// hovered, pressed or focused.
AttachmentImage {
    id: tile
    property string text
    signal clicked()

    thumbnail: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tile.text
    Accessible.focusable: true
    Accessible.onPressAction: tile.clicked()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space) return
        event.accepted = true
        if (!event.isAutoRepeat) tile.clicked()
    }

    TapHandler {
        id: tap
        onTapped: tile.clicked()
    }
    HoverHandler {
        id: hover
    }
    Rectangle {
        objectName: "photoTileLayer"
        anchors.fill: parent
        z: 2
        visible: tap.pressed || hover.hovered || tile.activeFocus
        radius: tile.cornerRadius
        // The kit's standard tones: 0.12 pressed, 0.06 hovered.
        color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b,
                       tap.pressed ? 0.12 : hover.hovered ? 0.06 : 0)
        border.width: tile.activeFocus ? 2 : 0
        border.color: Theme.colors.primary
    }
}
