import QtQuick
import Kivora.Theme
import Kivora.Widgets

// The currency's symbol in bold, muted.
KText {
    objectName: "currencyTag"
    weight: Font.Bold
    color: Theme.colors.onSurfaceVariant
}
