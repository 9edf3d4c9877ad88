import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Theme

// The desktop layout: the sidebar on the start side (248 px, 76 collapsed) and the top bar (64 px) with the
// tab's title, the search box and three actions. The pages sit beside and below them (AppShell).
Item {
    id: desk
    objectName: "desktopShell"
    property var shell
    property var model
    readonly property bool collapsed: model.collapsed
    readonly property real sidebarWidth: collapsed ? 76 : 248
    readonly property string accountTypeLabel: model.accountType === "business" ? L10n.strings.accountTypeBusiness
                                              : model.accountType === "personal" ? L10n.strings.accountTypePersonal : ""

    function focusSearch() { searchInput.forceActiveFocus() }
    // The label, then the keys in parentheses, kept left to right.
    function withShortcut(label, keys) {
        return L10n.format.digits(L10n.strings.desktopShortcutHint(label, "\u2066" + keys + "\u2069"))
    }
    function styled(style, bold) {
        const f = Theme.text[style].font;
        if (bold) f.weight = Font.Bold;
        return f;
    }
    function tinted(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    readonly property color raised: Theme.isDark ? Theme.colors.surfaceContainerHigh : Theme.kColors.card

    // ---- Sidebar ----
    Rectangle {
        id: sidebar
        objectName: "desktopSidebar"
        width: desk.sidebarWidth
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        color: Theme.kColors.card
        // The divider along the edge towards the content.
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Theme.kColors.cardBorder }

        Item {
            id: header
            objectName: "sidebarHeader"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 14
            height: desk.collapsed ? 68 : 36

            // Stand-in for the brand mark until the artwork is shipped.
            Rectangle {
                id: logo
                objectName: "brandLogo"
                width: desk.collapsed ? 26 : 28
                height: Math.round(width * 255 / 320)
                radius: 6
                color: Theme.isDark ? Theme.colors.onSurface : Theme.colors.primary
                anchors.left: desk.collapsed ? undefined : parent.left
                anchors.horizontalCenter: desk.collapsed ? parent.horizontalCenter : undefined
                anchors.top: desk.collapsed ? parent.top : undefined
                anchors.verticalCenter: desk.collapsed ? undefined : parent.verticalCenter
                Accessible.role: Accessible.Graphic
                Accessible.name: L10n.strings.appName
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font: desk.styled("labelMedium", true)
                    color: Theme.isDark ? Theme.colors.surface : Theme.colors.onPrimary
                    text: "K"
                }
            }
            Text {
                objectName: "sidebarAppName"
                visible: !desk.collapsed
                anchors.left: logo.right
                anchors.leftMargin: 10
                anchors.right: toggle.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font: desk.styled("titleMedium", true)
                color: Theme.colors.onSurface
                text: L10n.strings.appName
            }
            Rectangle {
                id: toggle
                objectName: "sidebarToggle"
                width: 32; height: 32; radius: 16
                color: toggleArea.containsMouse ? Theme.colors.surfaceContainerHigh : "transparent"
                anchors.right: desk.collapsed ? undefined : parent.right
                anchors.horizontalCenter: desk.collapsed ? parent.horizontalCenter : undefined
                anchors.bottom: desk.collapsed ? parent.bottom : undefined
                anchors.verticalCenter: desk.collapsed ? undefined : parent.verticalCenter
                readonly property string tip: desk.collapsed ? L10n.strings.desktopSidebarExpand : L10n.strings.desktopSidebarCollapse
                Accessible.role: Accessible.Button
                Accessible.name: tip
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 18
                    color: Theme.colors.onSurfaceVariant
                    text: desk.collapsed ? "\u{F013E}" : "\u{F013D}"
                    // Points the other way in right-to-left layouts.
                    transform: Scale { origin.x: 9; xScale: L10n.rightToLeft ? -1 : 1 }
                }
                MouseArea { id: toggleArea; anchors.fill: parent; hoverEnabled: true; onClicked: desk.model.toggleCollapsed() }
                ShellToolTip { visible: toggleArea.containsMouse; text: toggle.tip }
            }
        }

        Rectangle {
            id: newDebt
            objectName: "sidebarNewDebt"
            anchors.top: header.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            height: 48
            radius: 12
            color: newDebtArea.containsMouse ? Qt.lighter(Theme.colors.primary, 1.1) : Theme.colors.primary
            Accessible.role: Accessible.Button
            Accessible.name: L10n.strings.navNewDebt
            Row {
                anchors.centerIn: parent
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 20
                    color: Theme.colors.onPrimary
                    text: "\u{F11EC}"
                    Accessible.ignored: true
                }
                Text {
                    visible: !desk.collapsed
                    width: Math.min(implicitWidth, newDebt.width - 56)
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: desk.styled("labelLarge", true)
                    color: Theme.colors.onPrimary
                    text: L10n.strings.navNewDebt
                    Accessible.ignored: true
                }
            }
            MouseArea { id: newDebtArea; anchors.fill: parent; hoverEnabled: true; onClicked: desk.model.newDebt() }
            ShellToolTip { visible: newDebtArea.containsMouse; text: desk.withShortcut(L10n.strings.navNewDebt, "Ctrl+N") }
        }

        Flickable {
            id: tabsList
            anchors.top: newDebt.bottom
            anchors.topMargin: 16
            anchors.bottom: footer.visible ? footer.top : parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            contentHeight: tabsColumn.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: tabsColumn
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
                        readonly property color tint: selected ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                        objectName: "sideTab_" + index
                        width: tabsColumn.width
                        height: 48
                        radius: 12
                        color: selected ? desk.tinted(Theme.colors.primaryContainer, 0.8)
                                        : itemArea.containsMouse ? desk.tinted(Theme.colors.onSurface, 0.05) : "transparent"
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Accessible.role: Accessible.Button
                        Accessible.name: tab.label + (count >= 1 ? ", " + tab.phrase(count) : "")
                        Accessible.checkable: true
                        Accessible.checked: selected
                        Text {
                            id: icon
                            anchors.left: desk.collapsed ? undefined : parent.left
                            anchors.leftMargin: 14
                            anchors.horizontalCenter: desk.collapsed ? parent.horizontalCenter : undefined
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            font.family: Theme.iconFontFamily
                            font.pixelSize: 22
                            color: item.tint
                            text: item.selected ? item.tab.selectedIcon : item.tab.icon
                            Accessible.ignored: true
                        }
                        // Collapsed: the badge on the icon's top end corner, 5 above and 8 beyond its end.
                        CountBadge {
                            objectName: "sideTabIconBadge"
                            visible: desk.collapsed && item.count >= 1
                            count: item.count
                            silent: true
                            ring: Theme.kColors.card
                            anchors.bottom: icon.top
                            anchors.bottomMargin: 5 - height
                            anchors.right: icon.right
                            anchors.rightMargin: -8
                        }
                        Text {
                            visible: !desk.collapsed
                            anchors.left: icon.right
                            anchors.leftMargin: 12
                            anchors.right: sideBadge.visible ? sideBadge.left : parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            font: desk.styled("bodyMedium", item.selected)
                            color: item.tint
                            text: item.tab.label
                            Accessible.ignored: true
                        }
                        CountBadge {
                            id: sideBadge
                            objectName: "sideTabBadge"
                            visible: !desk.collapsed && item.count >= 1
                            count: item.count
                            silent: true
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        MouseArea { id: itemArea; anchors.fill: parent; hoverEnabled: true; onClicked: desk.model.select(item.index) }
                        ShellToolTip { visible: desk.collapsed && itemArea.containsMouse; text: item.tab.label }
                    }
                }
            }
        }

        // The account footer, only while signed in: the avatar, the name, and the account menu above it.
        Item {
            id: footer
            objectName: "accountFooter"
            visible: desk.model.signedIn
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 68
            Rectangle { width: parent.width; height: 1; color: Theme.kColors.cardBorder }
            Rectangle {
                id: accountButton
                objectName: "accountMenuButton"
                anchors.fill: parent
                anchors.margins: 8
                anchors.topMargin: 9
                radius: 12
                color: accountArea.containsMouse || menu.visible ? desk.tinted(Theme.colors.onSurface, 0.05) : "transparent"
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: desk.model.userName
                Rectangle {
                    id: avatar
                    width: 36; height: 36; radius: 18
                    anchors.left: desk.collapsed ? undefined : parent.left
                    anchors.leftMargin: 6
                    anchors.horizontalCenter: desk.collapsed ? parent.horizontalCenter : undefined
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.colors.primaryContainer
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font: desk.styled("titleSmall", true)
                        color: Theme.colors.onPrimaryContainer
                        text: desk.model.userName.length > 0 ? desk.model.userName.substring(0, 1).toUpperCase() : "?"
                    }
                }
                // The name above the account type's label.
                Column {
                    visible: !desk.collapsed
                    anchors.left: avatar.right
                    anchors.leftMargin: 10
                    anchors.right: caret.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "accountName"
                        width: parent.width
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        font: desk.styled("bodyMedium", true)
                        color: Theme.colors.onSurface
                        text: desk.model.userName
                    }
                    Text {
                        objectName: "accountTypeLabel"
                        visible: text.length > 0
                        width: parent.width
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        font: Theme.text.bodySmall.font
                        color: Theme.colors.onSurfaceVariant
                        text: desk.accountTypeLabel
                    }
                }
                Text {
                    id: caret
                    visible: !desk.collapsed
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 18
                    color: Theme.colors.onSurfaceVariant
                    text: "\u{F0140}"
                }
                MouseArea { id: accountArea; anchors.fill: parent; hoverEnabled: true; onClicked: menu.visible = !menu.visible }
                ShellToolTip { visible: accountArea.containsMouse && !menu.visible; text: desk.model.userName }
            }
        }
    }

    // ---- Top bar ----
    Rectangle {
        id: topBar
        objectName: "desktopTopBar"
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        height: 64
        color: Theme.kColors.card
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.kColors.cardBorder }

        Text {
            objectName: "topBarTitle"
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: searchBox.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font: desk.styled("titleLarge", true)
            color: Theme.colors.onSurface
            text: desk.shell.tabs[desk.model.currentTab].label
        }

        Rectangle {
            id: searchBox
            objectName: "desktopSearch"
            width: 320
            height: 44
            radius: 14
            anchors.right: actions.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.isDark ? Theme.colors.surfaceContainerLow : Theme.colors.surface
            border.width: searchInput.activeFocus ? 1.6 : 1
            border.color: searchInput.activeFocus ? Theme.colors.primary : Theme.isDark ? "#FF3F3F46" : "#FFD9E0E6"
            Accessible.role: Accessible.EditableText
            Accessible.name: L10n.strings.desktopSearchHint
            Accessible.description: desk.withShortcut(L10n.strings.searchTitle, "Ctrl+F")
            Text {
                id: searchIcon
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 20
                color: Theme.colors.onSurfaceVariant
                text: "\u{F0349}"
            }
            TextInput {
                id: searchInput
                objectName: "desktopSearchInput"
                anchors.left: searchIcon.right
                anchors.leftMargin: 8
                anchors.right: clearButton.visible ? clearButton.left : parent.right
                anchors.rightMargin: clearButton.visible ? 4 : 12
                anchors.verticalCenter: parent.verticalCenter
                font: Theme.text.bodyMedium.font
                color: Theme.colors.onSurface
                selectionColor: desk.tinted(Theme.colors.primary, 0.3)
                selectedTextColor: Theme.colors.onSurface
                clip: true
                horizontalAlignment: L10n.rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
                onTextEdited: text.length === 0 ? search.cleared() : search.textEdited(text)
                Keys.onEscapePressed: { search.close(); text = "" }
                Text {
                    visible: searchInput.text.length === 0
                    anchors.fill: parent
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.text.bodyMedium.font
                    color: desk.tinted(Theme.colors.onSurfaceVariant, 0.7)
                    text: L10n.strings.desktopSearchHint
                }
            }
            Text {
                id: clearButton
                objectName: "desktopSearchClear"
                visible: searchInput.text.length > 0
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 18
                color: Theme.colors.onSurfaceVariant
                text: "\u{F0156}"
                MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: { searchInput.text = ""; search.cleared() } }
            }
            HoverHandler { id: searchHover }
            ShellToolTip { visible: searchHover.hovered && !searchInput.activeFocus; text: desk.withShortcut(L10n.strings.searchTitle, "Ctrl+F") }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                // Glyph, tooltip, location. While the amounts are hidden their button offers to show them and is
                // marked selected; it toggles the mask instead of going anywhere.
                model: 3
                delegate: Rectangle {
                    id: action
                    required property int index
                    readonly property bool hidden: desk.model.amountsHidden
                    readonly property var modelData: [
                        ["\u{F0432}", L10n.strings.qrTabMine, "/qr?tab=mine"],
                        hidden ? ["\u{F06D0}", L10n.strings.showAmounts, ""] : ["\u{F06D1}", L10n.strings.hideAmounts, ""],
                        ["\u{F009C}", L10n.strings.notificationsTooltip, "/notifications"]][index]
                    readonly property bool selected: index === 1 && hidden
                    objectName: ["topBarQr", "topBarAmounts", "topBarNotifications"][index]
                    width: 48; height: 48; radius: 24
                    color: actionArea.containsMouse ? desk.tinted(action.selected ? Theme.colors.primary : Theme.colors.onSurface, 0.08)
                                                    : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData[1]
                    Accessible.checkable: index === 1
                    Accessible.checked: selected
                    Text {
                        id: actionIcon
                        objectName: "topBarActionIcon"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.family: Theme.iconFontFamily
                        font.pixelSize: 24
                        color: action.selected ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                        text: action.modelData[0]
                    }
                    // The unread count on the bell's top end corner, 6 down and 4 in.
                    CountBadge {
                        objectName: "unreadBadge"
                        visible: action.index === 2 && count >= 1
                        count: action.index === 2 ? desk.model.unreadBadge : 0
                        ring: Theme.kColors.card
                        anchors.top: parent.top
                        anchors.topMargin: 6
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                    }
                    MouseArea {
                        id: actionArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: action.index === 1 ? desk.model.toggleAmounts() : desk.model.push(action.modelData[2])
                    }
                    ShellToolTip { visible: actionArea.containsMouse; text: action.modelData[1] }
                }
            }
        }
    }

    DesktopSearchModel { id: search }

    // ---- The account menu, over the footer ----
    MouseArea {
        anchors.fill: parent
        visible: menu.visible
        z: 40
        onClicked: menu.visible = false
    }
    Rectangle {
        id: menu
        objectName: "accountMenu"
        visible: false
        z: 41
        width: 220
        height: menuColumn.height + 16
        radius: 16
        color: desk.raised
        border.color: Theme.kColors.cardBorder
        anchors.left: sidebar.left
        anchors.leftMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: footer.height + 4
        Column {
            id: menuColumn
            y: 8
            width: parent.width
            Repeater {
                model: [{key: "editProfile", icon: "\u{F0FFB}", label: L10n.strings.editProfile},
                        {key: "settings", icon: "\u{F08BB}", label: L10n.strings.navMe},
                        {key: "divider"},
                        {key: "signOut", icon: "\u{F0343}", label: L10n.strings.signOut}]
                delegate: Item {
                    id: entry
                    required property var modelData
                    readonly property bool isDivider: modelData.key === "divider"
                    readonly property color tint: modelData.key === "signOut" ? Theme.colors.error : Theme.colors.onSurface
                    objectName: "accountMenu_" + modelData.key
                    width: menuColumn.width
                    height: isDivider ? 9 : 48
                    Rectangle { visible: entry.isDivider; width: parent.width; height: 1; y: 4; color: Theme.kColors.cardBorder }
                    Rectangle {
                        visible: !entry.isDivider
                        anchors.fill: parent
                        color: entryArea.containsMouse ? desk.tinted(Theme.colors.onSurface, 0.06) : "transparent"
                    }
                    Row {
                        visible: !entry.isDivider
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            font.family: Theme.iconFontFamily
                            font.pixelSize: 20
                            color: entry.tint
                            text: entry.modelData.icon || ""
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            font: Theme.text.bodyLarge.font
                            color: entry.tint
                            text: entry.modelData.label || ""
                        }
                    }
                    MouseArea {
                        id: entryArea
                        visible: !entry.isDivider
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            menu.visible = false;
                            if (entry.modelData.key === "editProfile") desk.model.push("/profile/edit");
                            else if (entry.modelData.key === "settings") desk.model.select(3);
                            else desk.model.signOut();
                        }
                    }
                }
            }
        }
    }

    // ---- The search results, above everything; a click outside hides them and keeps the text ----
    MouseArea {
        anchors.fill: parent
        visible: search.panelShown
        z: 50
        onClicked: search.hidePanel()
    }
    Rectangle {
        id: resultsPanel
        objectName: "desktopSearchResults"
        visible: search.panelShown
        z: 51
        // 4 below the box's bottom-left corner, also in right-to-left layouts.
        x: topBar.x + searchBox.x
        y: topBar.y + searchBox.y + searchBox.height + 4
        width: 320
        height: Math.min(420, results.implicitHeight + 16)
        radius: 12
        color: desk.raised
        border.color: Theme.kColors.cardBorder
        clip: true
        MouseArea { anchors.fill: parent }
        // Elevation 8, drawn as a soft outline below the panel.
        Rectangle { z: -1; anchors.fill: parent; anchors.margins: -2; anchors.topMargin: 2; radius: 14; color: desk.tinted(Theme.colors.shadow, 0.12) }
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
                    visible: search.loading && search.debts.length === 0 && search.people.length === 0
                    width: parent.width; height: 34
                    Rectangle {
                        objectName: "searchProgress"
                        anchors.centerIn: parent
                        width: parent.width - 32; height: 2
                        color: desk.tinted(Theme.colors.primary, 0.12)
                        Rectangle {
                            id: runner
                            width: parent.width / 3; height: 2
                            color: Theme.colors.primary
                            NumberAnimation on x { from: 0; to: runner.parent.width - runner.width; duration: 900; loops: Animation.Infinite; running: runner.visible }
                        }
                    }
                }
                Text {
                    objectName: "searchMessage"
                    visible: search.failed || search.empty
                    x: 16
                    width: parent.width - 32
                    topPadding: 8
                    bottomPadding: 8
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: Theme.text.bodySmall.font
                    color: Theme.colors.onSurfaceVariant
                    text: search.failed ? L10n.strings.errorUnknown : L10n.strings.desktopSearchEmpty
                }
                Text {
                    visible: search.debts.length > 0
                    x: 16
                    width: parent.width - 32
                    topPadding: 8
                    bottomPadding: 4
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    font: desk.styled("labelSmall", true)
                    color: Theme.colors.onSurfaceVariant
                    text: L10n.strings.navDebts
                }
                Repeater {
                    model: search.debts
                    delegate: Rectangle {
                        id: debtRow
                        objectName: "searchDebt_" + index
                        required property var modelData
                        required property int index
                        width: results.width
                        height: 52
                        color: debtArea.containsMouse ? desk.tinted(Theme.colors.onSurface, 0.06) : "transparent"
                        Text {
                            id: debtIcon
                            anchors.left: parent.left
                            anchors.leftMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            font.family: Theme.iconFontFamily
                            font.pixelSize: 20
                            color: Theme.kColors.oneTime.label
                            text: "\u{F1890}"
                        }
                        Column {
                            anchors.left: debtIcon.right
                            anchors.leftMargin: 12
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: parent.width
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                font: Theme.text.bodyMedium.font
                                color: Theme.colors.onSurface
                                text: debtRow.modelData.title || ""
                            }
                            Text {
                                visible: text.length > 0
                                width: parent.width
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                font: Theme.text.bodySmall.font
                                color: Theme.colors.onSurfaceVariant
                                text: debtRow.modelData.subtitle || ""
                            }
                        }
                        MouseArea {
                            id: debtArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: { search.close(); searchInput.text = ""; desk.model.openDebt(String(debtRow.modelData.id)) }
                        }
                    }
                }
                Text {
                    visible: search.people.length > 0
                    x: 16
                    width: parent.width - 32
                    topPadding: 8
                    bottomPadding: 4
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    font: desk.styled("labelSmall", true)
                    color: Theme.colors.onSurfaceVariant
                    text: L10n.strings.navFriends
                }
                Repeater {
                    model: search.people
                    delegate: Rectangle {
                        id: personRow
                        objectName: "searchPerson_" + index
                        required property var modelData
                        required property int index
                        width: results.width
                        height: 48
                        color: personArea.containsMouse ? desk.tinted(Theme.colors.onSurface, 0.06) : "transparent"
                        Rectangle {
                            id: personAvatar
                            width: 32; height: 32; radius: 16
                            anchors.left: parent.left
                            anchors.leftMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.colors.primaryContainer
                            Text {
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                font: desk.styled("labelMedium", true)
                                color: Theme.colors.onPrimaryContainer
                                text: (personRow.modelData.name || "?").substring(0, 1).toUpperCase()
                            }
                        }
                        Text {
                            anchors.left: personAvatar.right
                            anchors.leftMargin: 12
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            font: Theme.text.bodyMedium.font
                            color: Theme.colors.onSurface
                            text: personRow.modelData.name || ""
                        }
                        MouseArea {
                            id: personArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                search.close(); searchInput.text = "";
                                desk.model.openUser(personRow.modelData.username || "");
                            }
                        }
                    }
                }
            }
        }
    }
}
