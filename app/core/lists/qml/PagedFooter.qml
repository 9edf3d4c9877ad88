import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme

// What ends the rows: a spinner while the next page loads, "Try again" after it failed, "Show more" when the list
// offers it, else an 8 px gap.
Item {
    id: footer
    objectName: "pagedFooter"
    property PagedListHandle list: null
    property bool showMoreButton: false
    property int revision: 0
    readonly property int kind: revision >= 0 && list ? list.footer(showMoreButton) : PagedListHandle.Gap
    readonly property bool isButton: kind === PagedListHandle.Retry || kind === PagedListHandle.ShowMore

    implicitHeight: kind === PagedListHandle.Gap ? 8 : kind === PagedListHandle.Spinner ? 22 + 32 : 48

    Connections {
        target: footer.list ? footer.list.model : null
        function onStateChanged() { footer.revision++ }
    }

    BusyIndicator {
        objectName: "pagedFooterSpinner"
        visible: footer.kind === PagedListHandle.Spinner
        running: visible
        anchors.centerIn: parent
        width: 22
        height: 22
    }

    Button {
        id: button
        objectName: footer.kind === PagedListHandle.Retry ? "pagedFooterRetry" : "pagedFooterShowMore"
        visible: footer.isButton
        anchors.centerIn: parent
        flat: true
        text: footer.kind === PagedListHandle.Retry ? L10n.strings.actionRetry : L10n.strings.showMore
        Accessible.name: text
        contentItem: Row {
            spacing: 6
            Label {
                visible: footer.kind === PagedListHandle.Retry
                text: Theme.glyph(Icon.Refresh)
                font.family: Theme.iconFontFamily
                Accessible.ignored: true
                font.pixelSize: 18
                color: Theme.colors.primary
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: button.text
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.colors.primary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        onClicked: if (footer.list) footer.list.loadMore()
    }
}
