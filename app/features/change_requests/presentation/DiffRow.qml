import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One changed field: its label, then the value before (muted, struck through) and after (bold on a small tinted
// box), an arrow between them that mirrors right to left; wraps when narrow.
Column {
    id: row
    objectName: "diffRow"
    property string label: ""
    property string before: ""
    property bool beforeEmpty: false
    property string after: ""
    property bool afterEmpty: false
    width: parent ? parent.width : 320
    spacing: 4

    KText {
        width: row.width
        text: row.label
        style: Theme.text.labelMedium
        color: Theme.colors.onSurfaceVariant
    }
    Flow {
        width: row.width
        spacing: 8
        KText {
            objectName: "diffBefore"
            text: row.before
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            font.strikeout: true
            font.italic: row.beforeEmpty
            Accessible.name: L10n.strings.diffBefore + ": " + row.before
        }
        KIcon {
            id: arrow
            size: 16
            color: Theme.colors.onSurfaceVariant
            // The arrow to the end: mirrored right to left.
            text: Theme.glyph(Icon.ArrowRight)
            transform: Scale {
                origin.x: arrow.width / 2
                xScale: row.LayoutMirroring.enabled ? -1 : 1
            }
        }
        Rectangle {
            implicitWidth: afterText.implicitWidth + 12
            implicitHeight: afterText.implicitHeight + 4
            radius: 8
            color: Theme.colors.primaryContainer
            KText {
                id: afterText
                objectName: "diffAfter"
                anchors.centerIn: parent
                text: row.after
                style: Theme.text.bodyMedium
                font.bold: true
                font.italic: row.afterEmpty
                color: Theme.colors.onPrimaryContainer
                Accessible.name: L10n.strings.diffAfter + ": " + row.after
            }
        }
    }
}
