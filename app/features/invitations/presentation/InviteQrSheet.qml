import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The invitation's link as a QR code for the other person's phone camera, with the code under it when there is
// one. No buttons: it closes as any sheet does.
SheetPage {
    id: sheet
    objectName: "inviteQrSheet"
    dialogTitle: L10n.strings.inviteQrTitle
    property string link: ""
    // Worded by the caller: the hint with the name isolated, the code line with the code isolated left to right.
    property string hint: ""
    property string codeLine: ""
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: sheet.width
        spacing: 12
        KText {
            objectName: "inviteQrTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            style: Theme.text.titleLarge
            text: L10n.strings.inviteQrTitle
        }
        KText {
            objectName: "inviteQrHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.colors.onSurfaceVariant
            text: sheet.hint
        }
        Rectangle {
            objectName: "inviteQrBox"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(280, parent.width)
            height: width
            radius: 24
            color: "white"
            border.width: 1
            border.color: "#E3E7ED"
            QrCode {
                objectName: "inviteQrCode"
                anchors.fill: parent
                anchors.margins: 16
                payload: sheet.link
                level: QrCode.M
                quietZone: 0
                light: "white"
                dark: "#0F1B26"
                finder: "#003C67"
                Accessible.role: Accessible.Graphic
                Accessible.name: L10n.strings.inviteQrTitle
            }
        }
        KText {
            objectName: "inviteQrCodeLine"
            visible: sheet.codeLine.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            style: Theme.text.titleMedium
            text: sheet.codeLine
        }
    }
}
