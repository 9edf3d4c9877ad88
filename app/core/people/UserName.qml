import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A person's name; for a business the name in a first-strong isolate, then the business mark (0.95 x the text
// size) after a gap of 0.3 x the mark, on the reading-start side of the mark. Plain-text runs, never rich text.
Row {
    id: userName
    objectName: "userName"

    property string name
    property bool business: false
    property textStyle style: Theme.text.bodyMedium
    property int maximumLineCount: 1
    property int elide: Text.ElideRight
    property color color: style.color

    readonly property real markSize: 0.95 * (style.size > 0 ? style.size : 14)
    spacing: business ? 0.3 * markSize : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: name

    KText {
        objectName: "userNameText"
        style: userName.style
        color: userName.color
        text: userName.business ? "\u2068" + userName.name + "\u2069" : userName.name
        maximumLineCount: userName.maximumLineCount
        elide: userName.elide
        wrapMode: userName.maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
        width: Math.min(implicitWidth, Math.max(0, (userName.parent ? userName.parent.width : implicitWidth)
                                                    - (userName.business ? markLoader.width + userName.spacing : 0)))
        Accessible.ignored: true
    }
    // Made for the first business: most names have no mark. Kept once made, as a reused list row would make and
    // drop it each time: for a person the loader hides, and the row lays out the name alone (a centred name stays
    // centred). Sized by the loader: the mark reads nothing of this file.
    KeptLoader {
        id: markLoader
        shown: userName.business
        anchors.verticalCenter: parent.verticalCenter
        width: userName.markSize
        height: userName.markSize
        source: "UserNameMark.qml"
    }
}
