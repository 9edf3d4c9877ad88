pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Theme

// The search panel under the box: a thin progress line while nothing has arrived, the error or "Nothing found",
// then up to five debts and five people under their headings. The highlighted row follows the arrow keys.
Rectangle {
    id: panel
    objectName: "desktopSearchResults"
    required property DesktopSearchModel search
    // A row was opened: the box empties its field.
    signal chosen()
    visible: search.panelShown
    width: 320
    height: Math.min(420, results.implicitHeight + 16)
    radius: 12
    color: Theme.components.navigation.menu
    border.color: Theme.components.navigation.menuBorder
    clip: true

    function open(row: int): void {
        if (panel.search.open(row)) panel.chosen();
    }

    MouseArea { anchors.fill: parent }
    // Elevation 8, drawn as a soft outline below the panel.
    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.margins: -2
        anchors.topMargin: 2
        radius: 14
        color: Theme.components.navigation.panelShadow
    }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        contentHeight: results.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: results
            width: parent.width
            Item {
                visible: panel.search.loading && panel.search.debts.count === 0 && panel.search.people.count === 0
                width: parent.width; height: 34
                Rectangle {
                    objectName: "searchProgress"
                    anchors.centerIn: parent
                    width: parent.width - 32; height: 2
                    color: Theme.components.navigation.progressTrack
                    Rectangle {
                        id: runner
                        width: parent.width / 3; height: 2
                        color: Theme.colors.primary
                        NumberAnimation on x {
                            from: 0; to: runner.parent.width - runner.width; duration: 900
                            loops: Animation.Infinite; running: runner.visible
                        }
                    }
                }
            }
            Text {
                objectName: "searchMessage"
                visible: text.length > 0
                x: 16
                width: parent.width - 32
                topPadding: 8
                bottomPadding: 8
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: Theme.text.bodySmall.font
                color: Theme.colors.onSurfaceVariant
                text: panel.search.message
            }
            SearchHeading { visible: panel.search.debts.count > 0; text: L10n.strings.navDebts }
            Repeater {
                model: panel.search.debts
                delegate: SearchResultRow {
                    required property int index
                    required title
                    required subtitle
                    required spokenName
                    objectName: "searchDebt_" + index
                    width: results.width
                    highlighted: panel.search.highlighted === index
                    onClicked: panel.open(index)
                }
            }
            // The people are everyone the search found, friends or not.
            SearchHeading {
                objectName: "searchPeopleHeading"
                visible: panel.search.people.count > 0
                text: L10n.strings.desktopSearchPeople
            }
            Repeater {
                model: panel.search.people
                delegate: SearchResultRow {
                    required property int index
                    required property string name
                    required property string avatarUrl
                    required property bool isBusiness
                    required initial
                    objectName: "searchPerson_" + index
                    pictureUrl: avatarUrl
                    business: isBusiness
                    width: results.width
                    title: name
                    spokenName: name
                    highlighted: panel.search.highlighted === panel.search.debts.count + index
                    onClicked: panel.open(panel.search.debts.count + index)
                }
            }
        }
    }
}
