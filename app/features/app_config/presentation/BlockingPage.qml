import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A full-window page on the surface colour that blocks the app: the brand mark at the top, the icon in a round
// badge, the title (a heading), the body in the muted colour and the action at the bottom; it scrolls when it
// does not fit.
Rectangle {
    id: page
    property int iconCode: 0
    property string title
    property string body
    property string actionLabel
    property int actionIcon: 0
    property bool actionPrimary: true
    property bool busy: false
    property bool rightToLeft: false
    signal actionTriggered()

    color: Theme.colors.surface
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 24
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: column
            width: flick.width
            height: flick.contentHeight
            implicitHeight: logo.height + content.implicitHeight + button.height + 96

            // The brand mark, 36 high.
            Rectangle {
                id: logo
                objectName: "blockingPageLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                width: 28.7
                height: 36
                radius: 7
                color: "transparent"
                border.color: Theme.colors.primary
                border.width: 2.5
                Text {
                    anchors.centerIn: parent
                    text: "K"
                    textFormat: Text.PlainText
                    color: Theme.colors.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: 20
                    font.bold: true
                }
            }

            Column {
                id: content
                anchors.centerIn: parent
                width: Math.min(parent.width, 520)
                spacing: 16

                Rectangle {
                    objectName: "blockingPageBadge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96
                    height: 96
                    radius: 48
                    color: Theme.colors.primaryContainer
                    Text {
                        anchors.centerIn: parent
                        text: Theme.glyph(page.iconCode)
                        textFormat: Text.PlainText
                        font.family: Theme.iconFontFamily
                        Accessible.ignored: true
                        font.pixelSize: 44
                        color: Theme.colors.onPrimaryContainer
                    }
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "blockingPageTitle"
                    width: parent.width
                    text: page.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font: Theme.text.headlineSmall.font
                    lineHeight: Theme.text.headlineSmall.lineHeight
                    color: Theme.text.headlineSmall.color
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "blockingPageBody"
                    width: parent.width
                    text: page.body
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font: Theme.text.bodyLarge.font
                    lineHeight: Theme.text.bodyLarge.lineHeight
                    color: Theme.colors.onSurfaceVariant
                }
            }

            AppButton {
                id: button
                objectName: "blockingPageAction"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                expand: false
                width: Math.min(parent.width, 420)
                label: page.actionLabel
                glyph: page.actionIcon !== 0 ? Theme.glyph(page.actionIcon) : ""
                variant: page.actionPrimary ? AppButton.Primary : AppButton.Secondary
                busy: page.busy
                handler: () => page.actionTriggered()
            }
        }
    }
}
