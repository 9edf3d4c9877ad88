import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// The camera or the photo library is refused: which one, where to turn it on, and Close.
SheetPage {
    id: sheet
    objectName: "photoAccessOffSheet"
    property bool camera: false
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        glyph: sheet.camera ? Theme.glyph(Icon.CameraOff) : Theme.glyph(Icon.ImageOff)
        title: sheet.camera ? L10n.strings.photoCameraOffTitle : L10n.strings.photoLibraryOffTitle
        message: L10n.strings.photoAccessOffBody
        actions: [
            AppButton {
                objectName: "photoAccessClose"
                label: L10n.strings.actionClose
                variant: AppButton.Text
                handler: () => sheet.closeWith(true)
            }
        ]
    }
}
