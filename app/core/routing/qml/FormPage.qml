import QtQuick
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The scaffold of form screens: an optional app bar, then a scrolling column at most 520 wide (header art and 24,
// title, 8, subtitle, and 24 when a title or subtitle shows, then the fields), and with a footer a bottom part
// holding it centred at most 520 wide; the scrolling part then fades into the page over its last 20 px.
// As high as its content asks (implicitHeight), so a form route shown as a dialog fits it.
Page {
    id: page
    objectName: "formPage"
    property bool showAppBar: false
    property string appBarTitle: ""
    dialogTitle: title.length > 0 ? title : appBarTitle
    property Component header: null
    property string title: ""
    property string subtitle: ""
    property Component footer: null
    // Pull to refresh in the compact layout: a function returning a task or promise, or null for none.
    property var refreshAction: null
    default property alias fields: fieldColumn.data
    // The colour the scrolling content fades into: the page frame's (a dialog's in the desktop layout).
    readonly property bool asDialog: !!page.route && page.route.isForm === true && LayoutMode.isDesktop(Window.width)
    property color background: page.asDialog ? UiTheme.dialogBackground : UiTheme.background
    readonly property bool headed: page.title.length > 0 || page.subtitle.length > 0
    // The items made from header and footer, for a screen to bind (its own ids cannot be reached from inside
    // those components).
    readonly property Item headerItem: headerLoader.item as Item
    readonly property Item footerItem: footerLoader.item as Item

    implicitHeight: (appBar.visible ? appBar.height : 0) + body.contentHeight
                    + (footerPart.visible ? footerPart.height : 0)
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The page's own ground (the same as the stack's), so the page reads right wherever it is shown.
    Rectangle {
        objectName: "formPageGround"
        anchors.fill: parent
        // The dialog frame clips to its square bounds only: the ground keeps the frame's rounded corners (24).
        radius: page.asDialog ? 24 : 0
        color: page.background
    }

    Item {
        id: appBar
        objectName: "formPageAppBar"
        visible: page.showAppBar
        width: parent.width
        height: visible ? 56 : 0

        T.AbstractButton {
            id: back
            objectName: "formPageBack"
            visible: page.canGoBack
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: L10n.stock.backButtonTooltip
            Accessible.onPressAction: page.backRequested()
            onClicked: page.backRequested()
            background: StateLayer {
                radius: width / 2
                color: Theme.colors.onSurface
                tone: StateLayer.Icon
                pressed: back.pressed
                hovered: back.hovered
            }
            contentItem: Text {
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.iconFontFamily
                Accessible.ignored: true
                font.pixelSize: 24
                color: Theme.components.appBar.iconColor
                text: Theme.glyph(Icon.ArrowLeft)  // arrow to the start, mirrored right to left
                transform: Scale {
                    origin.x: back.availableWidth / 2
                    xScale: page.LayoutMirroring.enabled ? -1 : 1
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: Theme.colors.primary
                visible: back.visualFocus
            }
        }
        KText {
            objectName: "formPageAppBarTitle"
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 4 : 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.titleLarge
            color: Theme.components.appBar.foreground
            elide: Text.ElideRight
            maximumLineCount: 1
            text: page.appBarTitle
            // The page's heading is its title below; a page without one is headed by its bar.
            Accessible.role: page.title.length > 0 ? Accessible.StaticText : Accessible.Heading
            Accessible.name: text
        }
    }

    RefreshWhenDraggable {
        id: refresher
        anchors.top: appBar.bottom
        anchors.bottom: footerPart.visible ? footerPart.top : parent.bottom
        width: parent.width
        refreshAction: page.refreshAction

        Flickable {
            id: body
            objectName: "formPageScroll"
            clip: true
            flickableDirection: Flickable.VerticalFlick
            // Over-dragging only where the page can be pulled to refresh.
            boundsBehavior: page.refreshAction !== null ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            contentWidth: width
            contentHeight: column.height + 16 + 24

            Column {
                id: column
                objectName: "formPageColumn"
                y: 16
                width: Math.min(body.width - 32, 520)
                anchors.horizontalCenter: parent.horizontalCenter

                Loader {
                    id: headerLoader
                    objectName: "formPageHeader"
                    active: page.header !== null
                    sourceComponent: page.header
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Item { visible: headerLoader.active; width: 1; height: 24 }
                KText {
                    objectName: "formPageTitle"
                    visible: page.title.length > 0
                    width: parent.width
                    style: Theme.text.headlineSmall
                    wrapMode: Text.Wrap
                    text: page.title
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Item { visible: page.subtitle.length > 0; width: 1; height: 8 }
                KText {
                    objectName: "formPageSubtitle"
                    visible: page.subtitle.length > 0
                    width: parent.width
                    style: Theme.text.bodyMedium
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: page.subtitle
                }
                Item { objectName: "formPageHeadingGap"; visible: page.headed; width: 1; height: 24 }
                Column {
                    id: fieldColumn
                    objectName: "formPageFields"
                    width: parent.width
                }
            }
        }
    }

    // The scrolling part's last 20 px fade into the page (over its whole height when it is lower than that).
    Rectangle {
        objectName: "formPageFade"
        visible: footerPart.visible
        anchors.bottom: refresher.bottom
        width: refresher.width
        height: Math.min(20, body.height)
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(page.background.r, page.background.g, page.background.b, 0) }
            GradientStop { position: 1; color: page.background }
        }
    }

    Item {
        id: footerPart
        objectName: "formPageFooter"
        visible: page.footer !== null
        anchors.bottom: parent.bottom
        width: parent.width
        height: visible ? footerLoader.height + 8 + 16 : 0
        Loader {
            id: footerLoader
            y: 8
            width: Math.min(parent.width - 32, 520)
            anchors.horizontalCenter: parent.horizontalCenter
            active: page.footer !== null
            sourceComponent: page.footer
        }
    }
}
