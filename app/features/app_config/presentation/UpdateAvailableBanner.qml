import QtQuick
import Kivora.AppConfig
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// The strip at the top of the home screen while a newer version is available and not dismissed.
// model: UpdateAvailableBannerModel (shown, text, buttonLabel, closeLabel, rightToLeft, openStore(), dismiss()).
Item {
    id: banner
    objectName: "updateAvailableBanner"
    required property UpdateAvailableBannerModel model
    visible: model.shown
    implicitWidth: strip.implicitWidth
    implicitHeight: visible ? strip.implicitHeight : 0
    height: implicitHeight
    LayoutMirroring.enabled: model.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        id: strip
        width: parent.width
        implicitHeight: Math.max(52, message.implicitHeight + 16)
        implicitWidth: row.implicitWidth + 24
        radius: height / 2
        color: Theme.colors.primaryContainer

        Row {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Theme.glyph(Icon.Update)
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                Accessible.ignored: true
                font.pixelSize: 22
                color: Theme.colors.onPrimaryContainer
            }
            Text {
                id: message
                objectName: "updateAvailableText"
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - 30 - updateButton.width - closeButton.width - 3 * row.spacing
                text: banner.model.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.text.bodyMedium.font
                color: Theme.colors.onPrimaryContainer
            }
            T.Button {
                id: updateButton
                objectName: "updateAvailableButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitHeight: Theme.components.textButton.minHeight
                implicitWidth: Math.max(Theme.components.textButton.minWidth, updateButton.implicitContentWidth + 24)
                text: banner.model.buttonLabel
                Accessible.name: text
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                contentItem: Text {
                    text: updateButton.text
                    textFormat: Text.PlainText
                    font: Theme.text.labelLarge.font
                    color: Theme.colors.primary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: StateLayer {
                    radius: Theme.components.textButton.radius
                    color: Theme.colors.primary
                    pressed: updateButton.down
                    hovered: updateButton.hovered
                }
                onClicked: banner.model.openStore()
            }
            T.Button {
                id: closeButton
                objectName: "updateAvailableClose"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: Theme.components.iconButton.minWidth
                implicitHeight: Theme.components.iconButton.minHeight
                Accessible.name: banner.model.closeLabel
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.text: banner.model.closeLabel
                contentItem: Text {
                    text: Theme.glyph(Theme.components.icons.close)
                    textFormat: Text.PlainText
                    font.family: Theme.iconFontFamily
                    Accessible.ignored: true
                    font.pixelSize: 22
                    color: Theme.colors.onPrimaryContainer
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: StateLayer {
                    radius: width / 2
                    color: Theme.colors.onPrimaryContainer
                    pressed: closeButton.down
                    hovered: closeButton.hovered
                }
                onClicked: banner.model.dismiss()
            }
        }
    }
}
