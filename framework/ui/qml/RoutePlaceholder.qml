import QtQuick
import Kivora.Ui

// The screen of a route whose feature has not built its screen yet: its name, location, parameters and the data
// keys it revalidates, with a back button at the top start while the page can go back. The page frame around it
// draws the page background (rounded when the page is a dialog, as high as the placeholder's content).
Page {
    id: page
    objectName: "routePlaceholder"
    // The back button's tooltip and accessible name (the stock back text of the app's catalog).
    property string backText: ""

    implicitHeight: content.implicitHeight + 2 * 64

    function describe(map: var): string {
        const keys = Object.keys(map || {});
        return keys.map(k => k + " = " + map[k]).join("\n");
    }

    Item {
        id: backButton
        objectName: "placeholderBack"
        visible: page.canGoBack
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        width: 48
        height: 48
        property bool tipShown: false
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: page.backText
        Accessible.onPressAction: page.backRequested()
        Keys.onSpacePressed: page.backRequested()
        Keys.onReturnPressed: page.backRequested()
        Keys.onEnterPressed: page.backRequested()

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: UiTheme.onSurface
            opacity: backArea.pressed ? 0.12 : backHover.hovered ? 0.08 : 0
        }
        Text {
            id: backIcon
            objectName: "placeholderBackIcon"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.family: UiTheme.iconFamily
            Accessible.ignored: true
            font.pixelSize: 24
            color: UiTheme.onSurface
            text: "\u{F004D}"  // arrow pointing to the start
            // In a right-to-left layout the arrow points the other way.
            transform: Scale {
                origin.x: backIcon.width / 2
                xScale: page.LayoutMirroring.enabled ? -1 : 1
            }
        }
        // The keyboard's focus (a pointer press takes none).
        Rectangle {
            objectName: "placeholderBackFocus"
            visible: backButton.activeFocus
            anchors.fill: parent
            anchors.margins: -2
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: UiTheme.primary
        }
        HoverHandler {
            id: backHover
            onHoveredChanged: if (!hovered) backButton.tipShown = false
        }
        // The tooltip comes up after the pointer has rested on the button a moment.
        Timer {
            interval: 700
            running: backHover.hovered && !backButton.tipShown
            onTriggered: backButton.tipShown = true
        }
        MouseArea {
            id: backArea
            anchors.fill: parent
            onClicked: page.backRequested()
        }
        Rectangle {
            objectName: "placeholderBackTooltip"
            visible: backButton.tipShown && page.backText.length > 0
            anchors.top: parent.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            width: tip.implicitWidth + 16
            height: tip.implicitHeight + 8
            radius: 4
            color: UiTheme.inverseSurface
            Text {
                id: tip
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.family: UiTheme.fontFamily
                font.pixelSize: 12
                color: UiTheme.onInverseSurface
                text: page.backText
            }
        }
    }

    Column {
        id: content
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 520)
        spacing: 8
        Text {
            objectName: "placeholderName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: UiTheme.fontFamily
            font.pixelSize: 22
            font.bold: true
            color: UiTheme.onSurface
            text: page.route.name || ""
        }
        Text {
            objectName: "placeholderLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: UiTheme.fontFamily
            font.pixelSize: 15
            color: UiTheme.primary
            text: page.route.location || ""
            wrapMode: Text.WrapAnywhere
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: UiTheme.fontFamily
            font.pixelSize: 13
            color: UiTheme.onSurfaceVariant
            wrapMode: Text.WrapAnywhere
            text: [page.describe(page.route.params), page.describe(page.route.query), page.route.error || ""]
                  .filter(t => t.length > 0).join("\n")
        }
        Text {
            objectName: "placeholderKeys"
            width: parent.width
            visible: page.revalidateKeys.length > 0
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: UiTheme.fontFamily
            font.pixelSize: 13
            color: UiTheme.onSurfaceVariant
            wrapMode: Text.WrapAnywhere
            text: "[" + page.revalidateKeys.join(", ") + "]"
        }
    }
}
