pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The sidebar: the brand and the collapse toggle, the new-debt button, the four tabs and, while signed in, the
// account footer with its menu.
Rectangle {
    id: sidebar
    objectName: "desktopSidebar"
    required property ShellModel model
    readonly property bool collapsed: model.collapsed
    color: Theme.components.navigation.bar
    // The divider along the edge towards the content.
    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Theme.components.navigation.divider }

    Item {
        id: header
        objectName: "sidebarHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 14
        height: sidebar.collapsed ? 68 : 36

        BrandLogo {
            id: logo
            objectName: "brandLogo"
            size: sidebar.collapsed ? 21 : 22
            anchors.left: sidebar.collapsed ? undefined : parent.left
            anchors.horizontalCenter: sidebar.collapsed ? parent.horizontalCenter : undefined
            anchors.top: sidebar.collapsed ? parent.top : undefined
            anchors.verticalCenter: sidebar.collapsed ? undefined : parent.verticalCenter
        }
        Text {
            objectName: "sidebarAppName"
            visible: !sidebar.collapsed
            anchors.left: logo.right
            anchors.leftMargin: 10
            anchors.right: toggle.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font: Theme.text.titleMedium.boldFont
            color: Theme.colors.onSurface
            text: L10n.strings.appName
        }
        ShellButton {
            id: toggle
            objectName: "sidebarToggle"
            width: 32; height: 32; radius: 16
            anchors.right: sidebar.collapsed ? undefined : parent.right
            anchors.horizontalCenter: sidebar.collapsed ? parent.horizontalCenter : undefined
            anchors.bottom: sidebar.collapsed ? parent.bottom : undefined
            anchors.verticalCenter: sidebar.collapsed ? undefined : parent.verticalCenter
            text: sidebar.model.sidebarToggleLabel
            tip: text
            onClicked: sidebar.model.toggleCollapsed()
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                Accessible.ignored: true
                font.pixelSize: 18
                color: Theme.components.navigation.foreground
                text: sidebar.collapsed ? Theme.glyph(Icon.ChevronDoubleRight) : Theme.glyph(Icon.ChevronDoubleLeft)
                // Points the other way in right-to-left layouts.
                transform: Scale { origin.x: 9; xScale: L10n.rightToLeft ? -1 : 1 }
            }
        }
    }

    ShellButton {
        id: newDebt
        objectName: "sidebarNewDebt"
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        height: 48
        fill: hovered ? Theme.components.navigation.newDebtHover : Theme.components.navigation.newDebt
        text: L10n.strings.navNewDebt
        tip: sidebar.model.newDebtTooltip
        onClicked: sidebar.model.newDebt()
        Row {
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 20
                color: Theme.components.navigation.onNewDebt
                text: Theme.glyph(Icon.PlusThick)
                Accessible.ignored: true
            }
            Text {
                visible: !sidebar.collapsed
                width: Math.min(implicitWidth, newDebt.width - 56)
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: Theme.text.labelLarge.boldFont
                color: Theme.components.navigation.onNewDebt
                text: L10n.strings.navNewDebt
                Accessible.ignored: true
            }
        }
    }

    // The full width of the sidebar, so that a badge beyond a collapsed icon is not cut off.
    Flickable {
        id: tabsList
        anchors.top: newDebt.bottom
        anchors.topMargin: 16
        anchors.bottom: footer.visible ? footer.top : parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        contentHeight: tabsColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: tabsColumn
            width: parent.width
            spacing: 4
            Repeater {
                model: sidebar.model.tabs
                delegate: SidebarTab {
                    required property int index
                    required property string spokenName
                    objectName: "sideTab_" + index
                    x: 14
                    width: tabsColumn.width - 28
                    collapsed: sidebar.collapsed
                    text: spokenName
                    onClicked: sidebar.model.select(index)
                }
            }
        }
    }

    AccountFooter {
        id: footer
        visible: sidebar.model.signedIn
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        model: sidebar.model
    }
}
