import QtQuick
import Kivora.People
import Kivora.Theme

// A row of the search panel: a debt (its icon, title and subtitle) or, with an initial, a person (the 32 avatar and
// the name with the business mark). Highlighted rows are the ones the arrow keys reached; a click or Enter opens the row.
ShellButton {
    id: row
    property string title
    property string subtitle
    property string initial
    property string spokenName
    property string pictureUrl
    property bool business: false
    property bool highlighted: false
    readonly property bool person: initial.length > 0
    height: person ? 48 : 52
    radius: 0
    // The keyboard stays in the search field; the rows are reached with the arrows.
    focusPolicy: Qt.NoFocus
    fill: highlighted ? Theme.components.navigation.selected : "transparent"
    text: spokenName

    Text {
        id: debtIcon
        visible: !row.person
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.family: Theme.iconFontFamily
        Accessible.ignored: true
        font.pixelSize: 20
        color: Theme.components.navigation.debtIcon
        text: Theme.glyph(Icon.HandCoinOutline)
    }
    UserAvatar {
        id: avatar
        objectName: "searchPersonAvatar"
        visible: row.person
        size: 32
        name: row.title
        avatarUrl: row.pictureUrl
        isBusiness: row.business
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        anchors.left: row.person ? avatar.right : debtIcon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        Text {
            visible: !row.person
            width: parent.width
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font: Theme.text.bodyMedium.font
            color: Theme.colors.onSurface
            text: row.title
        }
        UserName {
            objectName: "searchPersonName"
            visible: row.person
            name: row.title
            business: row.business
            style: Theme.text.bodyMedium
        }
        Text {
            visible: text.length > 0
            width: parent.width
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font: Theme.text.bodySmall.font
            color: Theme.colors.onSurfaceVariant
            text: row.subtitle
        }
    }
}
