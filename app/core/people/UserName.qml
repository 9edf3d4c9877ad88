import QtQuick
import Kivora.Theme
import Kivora.Widgets

// Stand-in until the friends subsystem brings its own: the name, then the kit's business mark when `business` is set.
Row {
    id: userName
    objectName: "userName"

    property string name
    property bool business: false
    property textStyle style: Theme.text.bodyMedium
    property int maximumLineCount: 1
    property int elide: Text.ElideRight

    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: name

    KText {
        objectName: "userNameText"
        style: userName.style
        text: userName.name
        maximumLineCount: userName.maximumLineCount
        elide: userName.elide
        wrapMode: userName.maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
        width: Math.min(implicitWidth, Math.max(0, (userName.parent ? userName.parent.width : implicitWidth)
                                                    - (mark.visible ? mark.width + userName.spacing : 0)))
        Accessible.ignored: true
    }
    BusinessMark {
        id: mark
        objectName: "userNameBusinessMark"
        visible: userName.business
        anchors.verticalCenter: parent.verticalCenter
        iconSize: userName.style.size
    }
}
