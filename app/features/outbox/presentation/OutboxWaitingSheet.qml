import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Outbox

// A destructive question with "Delete from this phone" as its confirm button (the shared confirm sheet
// replaces it when the UI kit lands).
Dialog {
    id: sheet
    property string heading
    property string message
    signal confirmed()

    modal: true
    implicitWidth: 360
    anchors.centerIn: Overlay.overlay

    header: Label {
        objectName: "outboxSheetTitle"
        text: sheet.heading
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.bold: true
        padding: 12
    }

    contentItem: Label {
        objectName: "outboxSheetMessage"
        text: sheet.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "outboxSheetCancel"
            text: L10n.stock.cancelButtonLabel
            onClicked: sheet.reject()
        }
        Button {
            objectName: "outboxSheetConfirm"
            text: L10n.strings.outboxDelete
            onClicked: sheet.accept()
        }
    }

    onAccepted: sheet.confirmed()
}
