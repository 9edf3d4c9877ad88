import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The avatar of a name: a disc of `size` in the name's colour pair (the same on every run; the theme picks the
// column) with one or two initials, and over it the picture, cut round and faded in over 200 ms once it has
// loaded. Only https addresses with a host load, through the app's network-image loader (its disk cache is
// emptied at sign-out); any other address, or a failed load, leaves the initials. One image to screen readers.
// `heroTag` is accepted and does nothing (no shared-element transitions here).
Item {
    id: avatar
    property string name: ""
    property string imageUrl: ""
    property real size: 40
    property string heroTag: ""

    readonly property var colors: WidgetRules.avatarColors(name, Theme.isDark)
    readonly property string pictureSource: WidgetRules.networkPictureSource(imageUrl, true)

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.role: Accessible.Graphic
    Accessible.name: L10n.strings.avatarOf(name)

    Rectangle {
        objectName: "avatarDisc"
        anchors.fill: parent
        radius: width / 2
        color: avatar.colors.background
        Accessible.ignored: true
        KText {
            objectName: "avatarInitials"
            anchors.fill: parent
            size: avatar.size * 0.36
            weight: Font.Bold
            lineHeightFactor: 1.1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
            maximumLineCount: 1
            color: avatar.colors.initials
            text: WidgetRules.initials(avatar.name)
            Accessible.ignored: true
        }
    }

    // The picture as the loader cuts it to the circle (no shader).
    Image {
        id: picture
        objectName: "avatarPicture"
        anchors.fill: parent
        visible: avatar.pictureSource.length > 0
        source: avatar.pictureSource
        cache: false
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.ceil(avatar.size * 2)
        sourceSize.height: Math.ceil(avatar.size * 2)
        opacity: status === Image.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
        Accessible.ignored: true
    }
}
