import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Ui

// The desktop layout: the sidebar on the start side, the top bar with the tab's title and the search box.
Item {
    id: desk
    objectName: "desktopShell"
    property var shell
    property var model
    readonly property real sidebarWidth: model.collapsed ? 76 : 248
    function focusSearch() { searchInput.forceActiveFocus() }
    function withShortcut(label, keys) {
        return L10n.displayDigits(L10n.strings.desktopShortcutHint(label, "\u2066" + keys + "\u2069"))
    }

    // Sidebar
    Rectangle {
        id: sidebar
        objectName: "desktopSidebar"
        width: desk.sidebarWidth
        height: parent.height
        anchors.left: parent.left
        color: UiTheme.bar
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: UiTheme.divider }

        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            Item {
                width: parent.width
                height: desk.model.collapsed ? 72 : 40
                Rectangle {
                    id: logo
                    width: desk.model.collapsed ? 26 : 28
                    height: width
                    radius: 8
                    color: UiTheme.primary
                    anchors.horizontalCenter: desk.model.collapsed ? parent.horizontalCenter : undefined
                    anchors.verticalCenter: desk.model.collapsed ? undefined : parent.verticalCenter
                    Text { anchors.centerIn: parent; textFormat: Text.PlainText; color: UiTheme.onPrimary; font.bold: true; text: "K" }
                }
                Text {
                    visible: !desk.model.collapsed
                    anchors.left: logo.right
                    anchors.leftMargin: 10
                    anchors.right: toggle.left
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: UiTheme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                    color: UiTheme.onSurface
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.strings.appName
                }
                Rectangle {
                    id: toggle
                    objectName: "sidebarToggle"
                    width: 32; height: 32; radius: 16
                    color: toggleArea.containsMouse ? UiTheme.surfaceContainerHigh : "transparent"
                    anchors.right: desk.model.collapsed ? undefined : parent.right
                    anchors.horizontalCenter: desk.model.collapsed ? parent.horizontalCenter : undefined
                    anchors.bottom: desk.model.collapsed ? parent.bottom : undefined
                    anchors.verticalCenter: desk.model.collapsed ? undefined : parent.verticalCenter
                    Accessible.role: Accessible.Button
                    Accessible.name: desk.model.collapsed ? L10n.strings.desktopSidebarExpand : L10n.strings.desktopSidebarCollapse
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.family: UiTheme.iconFamily
                        font.pixelSize: 18
                        color: UiTheme.onSurfaceVariant
                        text: desk.model.collapsed ? "\u{F0142}" : "\u{F0141}"
                        transform: Scale { origin.x: 9; xScale: L10n.rightToLeft ? -1 : 1 }
                    }
                    MouseArea { id: toggleArea; anchors.fill: parent; hoverEnabled: true; onClicked: desk.model.toggleCollapsed() }
                }
            }

            Rectangle {
                objectName: "sidebarNewDebt"
                width: parent.width
                height: 44
                radius: 12
                color: UiTheme.primary
                Accessible.role: Accessible.Button
                Accessible.name: L10n.strings.navNewDebt
                Accessible.description: desk.withShortcut(L10n.strings.navNewDebt, "Ctrl+N")
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    Text { textFormat: Text.PlainText; font.family: UiTheme.iconFamily; font.pixelSize: 20; color: UiTheme.onPrimary; text: "\u{F0415}" }
                    Text {
                        visible: !desk.model.collapsed
                        textFormat: Text.PlainText
                        font.family: UiTheme.fontFamily
                        font.pixelSize: 14
                        font.bold: true
                        color: UiTheme.onPrimary
                        text: L10n.strings.navNewDebt
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: desk.model.newDebt() }
            }

            Column {
                width: parent.width
                spacing: 4
                Repeater {
                    model: 4
                    delegate: Rectangle {
                        id: item
                        required property int index
                        readonly property bool selected: desk.model.currentTab === index
                        readonly property var tab: desk.shell.tabs[index]
                        readonly property int count: desk.shell.badgeOf(index)
                        objectName: "sideTab_" + index
                        width: parent.width
                        height: 44
                        radius: 12
                        color: selected ? Qt.rgba(UiTheme.primaryContainer.r, UiTheme.primaryContainer.g,
                                                  UiTheme.primaryContainer.b, 0.8) : "transparent"
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Accessible.role: Accessible.Button
                        Accessible.name: tab.label + (count >= 1 ? ", " + tab.phrase(count) : "")
                        Accessible.checked: selected
                        Text {
                            id: icon
                            x: desk.model.collapsed ? (parent.width - width) / 2 : 12
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            font.family: UiTheme.iconFamily
                            font.pixelSize: 22
                            color: item.selected ? UiTheme.primary : UiTheme.onSurfaceVariant
                            text: item.selected ? item.tab.selectedIcon : item.tab.icon
                            CountBadge { visible: desk.model.collapsed && item.count >= 1; count: item.count; x: parent.width - 6; y: -5 }
                        }
                        Text {
                            visible: !desk.model.collapsed
                            anchors.left: icon.right
                            anchors.leftMargin: 12
                            anchors.right: sideBadge.left
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: UiTheme.fontFamily
                            font.pixelSize: 14
                            font.bold: item.selected
                            color: item.selected ? UiTheme.primary : UiTheme.onSurfaceVariant
                            horizontalAlignment: Text.AlignLeft
                            text: item.tab.label
                        }
                        CountBadge {
                            id: sideBadge
                            visible: !desk.model.collapsed && item.count >= 1
                            count: item.count
                            ring: "transparent"
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        MouseArea { anchors.fill: parent; onClicked: desk.model.select(item.index) }
                    }
                }
            }
        }

        // Account footer, only while signed in.
        Rectangle {
            visible: desk.model.signedIn
            anchors.bottom: parent.bottom
            width: parent.width
            height: 64
            color: "transparent"
            Rectangle { width: parent.width; height: 1; color: UiTheme.divider }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                spacing: 10
                Rectangle {
                    width: 36; height: 36; radius: 18
                    color: UiTheme.primaryContainer
                    Text { anchors.centerIn: parent; textFormat: Text.PlainText; color: UiTheme.primary; font.bold: true; text: desk.model.userName.substring(0, 1) }
                }
                Text {
                    visible: !desk.model.collapsed
                    anchors.verticalCenter: parent.verticalCenter
                    width: sidebar.width - 80
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: UiTheme.fontFamily
                    font.pixelSize: 14
                    font.bold: true
                    color: UiTheme.onSurface
                    text: desk.model.userName
                }
            }
        }
    }

    // Top bar
    Rectangle {
        id: topBar
        objectName: "desktopTopBar"
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: 64
        color: UiTheme.bar
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UiTheme.divider }

        Text {
            objectName: "topBarTitle"
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: searchBox.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: UiTheme.fontFamily
            font.pixelSize: 22
            font.bold: true
            color: UiTheme.onSurface
            horizontalAlignment: Text.AlignLeft
            text: desk.shell.tabs[desk.model.currentTab].label
        }

        Rectangle {
            id: searchBox
            objectName: "desktopSearch"
            width: 320
            height: 40
            radius: 20
            anchors.right: actions.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            color: UiTheme.surfaceContainerHigh
            Accessible.name: desk.withShortcut(L10n.strings.searchTitle, "Ctrl+F")
            Text {
                id: searchIcon
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.family: UiTheme.iconFamily
                font.pixelSize: 18
                color: UiTheme.onSurfaceVariant
                text: "\u{F0349}"
            }
            TextInput {
                id: searchInput
                objectName: "desktopSearchInput"
                anchors.left: searchIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                font.family: UiTheme.fontFamily
                font.pixelSize: 14
                color: UiTheme.onSurface
                clip: true
                horizontalAlignment: TextInput.AlignLeft
                onTextEdited: text.length === 0 ? search.cleared() : search.textEdited(text)
                Keys.onEscapePressed: { search.close(); text = "" }
                Text {
                    visible: searchInput.text.length === 0
                    anchors.fill: parent
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: searchInput.font
                    color: UiTheme.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.strings.desktopSearchHint
                }
            }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: [["\u{F0432}", L10n.strings.qrTabMine, "/qr?tab=mine"],
                        ["\u{F0209}", L10n.strings.hideAmounts, ""],
                        ["\u{F009A}", L10n.strings.notificationsTooltip, "/notifications"]]
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    width: 40; height: 40; radius: 20
                    color: "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData[1]
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.family: UiTheme.iconFamily
                        font.pixelSize: 22
                        color: UiTheme.onSurfaceVariant
                        text: modelData[0]
                    }
                    CountBadge { visible: index === 2 && desk.model.unreadBadge >= 1; count: index === 2 ? desk.model.unreadBadge : 0; x: 22; y: 2 }
                    MouseArea { anchors.fill: parent; onClicked: if (modelData[2].length > 0) desk.model.push(modelData[2]) }
                }
            }
        }
    }

    DesktopSearchModel { id: search }

    // The results panel, above everything; a click outside hides it and keeps the text.
    MouseArea {
        anchors.fill: parent
        visible: search.panelShown
        z: 50
        onClicked: search.hidePanel()
    }
    Rectangle {
        objectName: "desktopSearchResults"
        visible: search.panelShown
        z: 51
        x: searchBox.mapToItem(desk, 0, 0).x
        y: topBar.y + searchBox.y + searchBox.height + 4
        width: 320
        height: Math.min(420, results.implicitHeight + 32)
        radius: 12
        color: UiTheme.surface
        border.color: UiTheme.divider
        MouseArea { anchors.fill: parent }
        Column {
            id: results
            anchors.fill: parent
            anchors.margins: 16
            spacing: 6
            Rectangle { visible: search.loading; width: parent.width; height: 2; color: UiTheme.primary }
            Text {
                objectName: "searchMessage"
                visible: search.failed || search.empty
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: UiTheme.fontFamily
                font.pixelSize: 13
                color: UiTheme.onSurfaceVariant
                text: search.failed ? L10n.strings.errorUnknown : L10n.strings.desktopSearchEmpty
            }
            Repeater {
                model: search.debts
                delegate: Text {
                    required property var modelData
                    width: parent.width
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: UiTheme.fontFamily
                    color: UiTheme.onSurface
                    text: modelData.title || ""
                    MouseArea { anchors.fill: parent; onClicked: { search.close(); searchInput.text = ""; desk.model.push("/debts/" + encodeURIComponent(modelData.id)) } }
                }
            }
            Repeater {
                model: search.people
                delegate: Text {
                    required property var modelData
                    width: parent.width
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: UiTheme.fontFamily
                    color: UiTheme.onSurface
                    text: modelData.name || ""
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            search.close(); searchInput.text = "";
                            if (modelData.username) desk.model.push("/users/" + encodeURIComponent(modelData.username));
                        }
                    }
                }
            }
        }
    }
}
