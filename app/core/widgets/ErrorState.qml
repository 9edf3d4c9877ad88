import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// A load that failed: offline (no connection or a time-out) or failed, the error's text and Try again. The view
// model passes what errorStateText says of its error; `retry` is a function.
StateView {
    objectName: "errorState"
    property bool offline: false
    property var retry: null
    glyph: offline ? Theme.glyph(Icon.WifiOff) : Theme.glyph(Icon.AlertCircle)
    iconColor: offline ? Theme.colors.onSurfaceVariant : Theme.colors.error
    badgeBackground: offline ? Theme.colors.surfaceContainerHigh : Theme.kColors.negativeContainer
    actionLabel: L10n.strings.actionRetry
    actionGlyph: Theme.glyph(Icon.Refresh)
    action: () => { if (typeof retry === "function") retry() }
}
