import QtQuick
import QtQuick.Layouts
import Kivora.Data
import Kivora.Friends
import Kivora.FriendsScreens
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// The friends tab: below 900 px a page of the add-friend card, the customers entry, the Friends/Requests toggle
// (the requests badge on its segment) and both tabs kept alive; from 900 px the desktop friends view on the
// route's tab.
Page {
    id: screen
    objectName: "friendsScreen"
    property FriendsScreenModel model: ownModel
    readonly property bool desktop: LayoutMode.isDesktop(Window.width)
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    FriendsScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    // The loaders make these, outside this file's context.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: !screen.desktop
        sourceComponent: Component {
            Item {
                PageTopBar {
                    id: topBar
                    width: parent.width
                    title: screen.model.title
                    IconAction {
                        objectName: "friendsSearch"
                        diameter: 48
                        glyph: Theme.glyph(Icon.Magnify)
                        text: screen.model.searchTooltip
                        onClicked: screen.model.openSearch()
                    }
                }
                ColumnLayout {
                    anchors.top: topBar.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    spacing: 12
                    AddFriendCard {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        onQrRequested: screen.model.openMyQr()
                    }
                    CustomersEntry {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                    }
                    SegmentedToggle {
                        objectName: "friendsTabs"
                        Layout.preferredWidth: parent.width - 32
                        Layout.alignment: Qt.AlignHCenter
                        options: screen.model.tabs
                        counts: screen.model.counts
                        selected: screen.model.currentTab
                        onChangeRequested: (value) => screen.model.chooseTab(value)
                    }
                    StackLayout {
                        objectName: "friendsStack"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        currentIndex: screen.model.currentTab === "requests" ? 1 : 0
                        FriendsListTab { objectName: "compactFriendsList" }
                        RequestsTab { objectName: "compactRequests" }
                    }
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: screen.desktop
        sourceComponent: Component {
            DesktopFriendsView {
                initialTab: screen.model.startingTab
                counts: screen.model.counts
            }
        }
    }
    // qmllint enable unqualified
}
