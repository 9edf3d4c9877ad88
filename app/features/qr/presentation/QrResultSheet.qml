import QtQuick
import Kivora.Qr
import Kivora.Ui

// The scanned person over the scanner: its closing actions close this sheet.
SheetPage {
    id: sheet
    objectName: "qrResultSheet"
    property string token: ""
    implicitHeight: content.implicitHeight

    QrResultContentState {
        id: state
        token: sheet.token
        inSheet: true
    }
    QrResultContent {
        id: content
        width: sheet.width
        model: state
        onCloseRequested: sheet.closeWith(true)
    }
}
