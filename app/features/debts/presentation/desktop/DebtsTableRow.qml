pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Debts
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets
import Kivora.Friends

// One debt as a table row: friend, reason, type, amount, remaining, due date and status, flexed as the header.
// `row` is a debt row of the list model; a tap anywhere reports `tapped`.
T.AbstractButton {
    id: tableRow
    objectName: "debtsTableRow"
    property var row: null
    property bool selected: false
    property var flexes: [3, 4, 2, 3, 3, 3, 2]
    signal tapped()
    readonly property real flexUnit: (width - 32 - 12 * 6) / 20
    readonly property color muted: Theme.colors.onSurfaceVariant

    DebtValues {
        id: values
        debt: tableRow.row !== null ? tableRow.row.debt : null
    }

    implicitHeight: 24 + Math.max(28, cells.implicitHeight)
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: (row !== null ? row.personName + ", " + row.title : "")
    onClicked: tableRow.tapped()

    background: Rectangle {
        color: tableRow.selected ? Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                          Theme.colors.primaryContainer.b, 0.5)
                                 : tableRow.hovered ? Theme.colors.surfaceContainerLow : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.kColors.cardBorder
        }
    }

    contentItem: Item {
        Row {
            id: cells
            x: 16
            y: 12
            spacing: 12
            Row {
                width: tableRow.flexUnit * tableRow.flexes[0]
                spacing: 8
                UserAvatar {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 28
                    name: tableRow.row !== null ? tableRow.row.personName : ""
                    avatarUrl: tableRow.row !== null ? tableRow.row.personAvatar : ""
                    isBusiness: tableRow.row !== null && tableRow.row.personBusiness
                }
                UserName {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 36
                    name: tableRow.row !== null ? tableRow.row.personName : ""
                    business: tableRow.row !== null && tableRow.row.personBusiness
                }
            }
            KText {
                anchors.verticalCenter: parent.verticalCenter
                width: tableRow.flexUnit * tableRow.flexes[1]
                text: tableRow.row !== null ? tableRow.row.title : ""
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: tableRow.flexUnit * tableRow.flexes[2]
                spacing: 4
                KIcon {
                    text: DebtStyle.typeGlyph(values.type)
                    size: 16
                    color: values.type === "open" ? Theme.kColors.open.label
                         : values.type === "installment" ? Theme.kColors.installment.label
                         : Theme.kColors.oneTime.label
                }
                KText {
                    width: parent.width - 20
                    text: values.typeLabel
                    style: Theme.text.bodySmall
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: tableRow.flexUnit * tableRow.flexes[3]
                height: 20
                MoneyText {
                    objectName: "debtsRowAmount"
                    visible: tableRow.row !== null && tableRow.row.hasPrincipal
                    amount: tableRow.row !== null ? tableRow.row.principal : 0
                    currency: tableRow.row !== null ? tableRow.row.currency : "IQD"
                }
                KText {
                    objectName: "debtsRowAmountDash"
                    visible: tableRow.row !== null && !tableRow.row.hasPrincipal
                    text: "—"
                    color: tableRow.muted
                }
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: tableRow.flexUnit * tableRow.flexes[4]
                height: 20
                MoneyText {
                    amount: tableRow.row !== null ? tableRow.row.remaining : 0
                    currency: tableRow.row !== null ? tableRow.row.currency : "IQD"
                    color: values.directionColor
                }
            }
            KText {
                objectName: tableRow.row !== null && tableRow.row.dueText.length > 0 ? "debtsRowDue" : "debtsRowDueDash"
                anchors.verticalCenter: parent.verticalCenter
                width: tableRow.flexUnit * tableRow.flexes[5]
                readonly property bool overdue: tableRow.row !== null && tableRow.row.overdue
                text: tableRow.row !== null && tableRow.row.dueText.length > 0 ? tableRow.row.dueText : "—"
                style: Theme.text.bodySmall
                weight: overdue && tableRow.row.dueText.length > 0 ? Font.Bold : Font.Normal
                color: overdue && tableRow.row.dueText.length > 0 ? Theme.kColors.negative : tableRow.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: tableRow.flexUnit * tableRow.flexes[6]
                height: chip.visible ? chip.height : 1
                DebtStatusChip {
                    id: chip
                    visible: values.kinds.length > 0
                    kind: values.kinds.length > 0 ? values.kinds[0] : ""
                    width: Math.min(parent.width, natural.implicitWidth + 38)
                    KText {
                        id: natural
                        visible: false
                        text: chip.label
                        style: Theme.text.labelSmall
                        weight: Font.Bold
                    }
                }
            }
        }
    }
}
