import QtQuick
import Kivora.DebtKernel
import Kivora.People
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// One debt as a table row: friend, reason, type, amount, remaining, due date and status, flexed as the header.
// `row` is a debt row of the list model (its `entry`); a tap anywhere reports `tapped`. A long table makes many rows while it
// scrolls, so a row is flat: finished texts from the row's roles, the avatar drawn here, the picture and the
// business marks only when the person has them, and the list's one context menu for every row.
Item {
    id: tableRow
    objectName: "debtsTableRow"
    property debtRow row
    property int rowIndex: 0
    property bool selected: false
    signal tapped()
    readonly property real flexUnit: (width - 32 - 12 * 6) / 20
    // The table's shared column widths (DebtsTableColumns); the flex factors alone without them.
    property var widths: []
    function cellWidth(column: int, flex: int): real {
        return widths.length > column ? widths[column] : flexUnit * flex
    }
    readonly property color muted: Theme.colors.onSurfaceVariant
    readonly property bool business: row.personBusiness
    readonly property bool hasDue: row.dueText.length > 0
    // The amounts keep to the start edge of their cells, under their column labels (Text mirrors the alignment).
    readonly property int startEdge: Text.AlignLeft

    implicitHeight: 24 + Math.max(28, cells.implicitHeight)
    // A row of the keyboard list: the list has the focus and Enter, the row its name.
    Accessible.role: Accessible.ListItem
    Accessible.name: row.rowName
    Accessible.onPressAction: tableRow.tapped()

    Rectangle {
        anchors.fill: parent
        visible: color.a > 0
        color: tableRow.selected ? Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                          Theme.colors.primaryContainer.b, 0.5)
                                 : pointer.containsMouse ? Theme.colors.surfaceContainerLow : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.kColors.cardBorder
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: tableRow.tapped()
    }

    Row {
        id: cells
        x: 16
        y: 12
        width: tableRow.width - 32
        spacing: 12
        Item {
            objectName: "debtsRowPerson"
            anchors.verticalCenter: parent.verticalCenter
            width: tableRow.cellWidth(0, 3)
            height: 28
            Rectangle {
                id: disc
                readonly property var colors: WidgetRules.avatarColors(tableRow.row.personName,
                                                                        Theme.isDark)
                anchors.left: parent.left
                width: 28
                height: 28
                radius: 14
                color: disc.colors.background
                Text {
                    anchors.fill: parent
                    text: tableRow.row.initials
                    textFormat: Text.PlainText
                    font: WidgetRules.font(10.08, Font.Bold)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    maximumLineCount: 1
                    color: disc.colors.initials
                }
            }
            Loader {
                id: picture
                // The picture over the initials, only for a person who has one.
                anchors.fill: disc
                active: source.length > 0
                readonly property string source: WidgetRules.networkPictureSource(
                                                     tableRow.row.personAvatar, true)
                sourceComponent: Image {
                    objectName: "debtsRowPicture"
                    source: picture.source  // qmllint disable unqualified
                    cache: false
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 56
                    sourceSize.height: 56
                    opacity: status === Image.Ready ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
                }
            }
            Loader {
                active: tableRow.business
                anchors.bottom: disc.bottom
                anchors.bottomMargin: -0.12 * 14
                anchors.right: disc.right
                anchors.rightMargin: -0.12 * 14
                sourceComponent: BusinessBadge { diameter: 14 }
            }
            KText {
                id: name
                objectName: "userNameText"
                anchors.left: disc.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, parent.width - 36 - (tableRow.business ? mark.width + 4 : 0)))
                text: tableRow.row.personName
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Loader {
                id: mark
                active: tableRow.business
                anchors.left: name.right
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: BusinessMark { iconSize: Theme.text.bodyMedium.size }
            }
        }
        KText {
            objectName: "debtsRowTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: tableRow.cellWidth(1, 4)
            text: tableRow.row.title
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: tableRow.cellWidth(2, 2)
            spacing: 4
            KIcon {
                readonly property string type: tableRow.row.typeName
                text: tableRow.row.typeGlyph
                size: 16
                color: type === "open" ? Theme.kColors.open.label
                     : type === "installment" ? Theme.kColors.installment.label
                     : Theme.kColors.oneTime.label
            }
            KText {
                objectName: "debtsRowTypeLabel"
                width: parent.width - 20
                text: tableRow.row.typeLabel
                style: Theme.text.bodySmall
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        // The amount cells are 20 high, their text drawn from the top, as a money text in its own box.
        Text {
            readonly property bool has: tableRow.row.hasPrincipal
            objectName: has ? "debtsRowAmount" : "debtsRowAmountDash"
            anchors.verticalCenter: parent.verticalCenter
            width: tableRow.cellWidth(3, 3)
            height: 20
            horizontalAlignment: tableRow.startEdge
            text: has ? tableRow.row.principalText : "—"
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            font: has ? WidgetRules.font(17, Font.Bold) : WidgetRules.font(Theme.text.bodyMedium.size, Theme.text.bodyMedium.weight)
            lineHeightMode: has ? Text.ProportionalHeight : Text.FixedHeight
            lineHeight: has ? 1.4 : Math.max(1, Math.round(Theme.text.bodyMedium.size * Theme.text.bodyMedium.lineHeight))
            color: has ? Theme.colors.onSurface : tableRow.muted
        }
        Text {
            objectName: "debtsRowRemaining"
            anchors.verticalCenter: parent.verticalCenter
            width: tableRow.cellWidth(4, 3)
            height: 20
            horizontalAlignment: tableRow.startEdge
            text: tableRow.row.remainingText
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            font: WidgetRules.font(17, Font.Bold)
            lineHeight: 1.4
            color: tableRow.row.directionColor
        }
        KText {
            objectName: tableRow.hasDue ? "debtsRowDue" : "debtsRowDueDash"
            anchors.verticalCenter: parent.verticalCenter
            width: tableRow.cellWidth(5, 3)
            readonly property bool overdue: tableRow.hasDue && tableRow.row.overdue
            text: tableRow.hasDue ? tableRow.row.dueText : "—"
            style: Theme.text.bodySmall
            weight: overdue ? Font.Bold : Font.Normal
            color: overdue ? Theme.kColors.negative : tableRow.muted
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: tableRow.cellWidth(6, 2)
            height: chip.visible ? chip.height : 1
            DebtStatusChip {
                id: chip
                anchors.left: parent.left  // the start: mirrored right to left
                visible: kind.length > 0
                kind: tableRow.row.statusKind
                width: Math.min(parent.width, implicitWidth)
            }
        }
    }
}
