pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The welcome period's introduction: four lines, each beside its icon in a 36 px rounded square, and "Got it".
// Every text comes worded from C++ (welcomeSheetTexts).
SheetPage {
    id: sheet
    objectName: "welcomeSheet"
    property string title: ""
    property var lines: []
    property string okLabel: ""

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        glyph: Theme.glyph(Icon.Gift)
        iconColor: Theme.colors.primary
        iconBackground: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                Theme.colors.primaryContainer.b, 0.6)

        Column {
            width: parent.width
            spacing: 12
            Repeater {
                model: sheet.lines
                delegate: Row {
                    id: line
                    required property int index
                    required property string modelData
                    readonly property bool positive: index === 1 || index === 3
                    objectName: "welcomeLine" + index
                    width: parent ? parent.width : 0
                    spacing: 12
                    Rectangle {
                        width: 36
                        height: 36
                        radius: 10
                        color: line.positive ? Theme.kColors.positiveContainer : Theme.colors.primaryContainer
                        KIcon {
                            anchors.centerIn: parent
                            text: [Theme.glyph(Icon.CalendarClock), Theme.glyph(Icon.Cash), Theme.glyph(Icon.Gift), Theme.glyph(Icon.Check)][line.index] ?? Theme.glyph(Icon.Check)
                            size: 20
                            color: line.positive ? Theme.kColors.onPositiveContainer : Theme.colors.onPrimaryContainer
                        }
                    }
                    KText {
                        width: line.width - 48
                        anchors.verticalCenter: parent.verticalCenter
                        style: Theme.text.bodyMedium
                        color: Theme.colors.onSurface
                        wrapMode: Text.Wrap
                        text: line.modelData
                    }
                }
            }
        }
        actions: [
            AppButton {
                objectName: "welcomeOk"
                label: sheet.okLabel
                variant: AppButton.Primary
                handler: () => sheet.closeWith(true)
            }
        ]
    }
}
