import QtQuick
import Kivora.FriendsScreens
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// The friend requests: "Received" with its total and rows (Accept, Decline, a show-more button while pages
// remain), then "Sent" with Cancel, its next page loading near the end. One list that always scrolls; pulled,
// both lists refresh.
Item {
    id: tab
    objectName: "requestsTab"
    property RequestsTabModel model: ownModel
    readonly property alias view: flick

    RequestsTabModel { id: ownModel }

    component SectionTitle: Row {
        id: title
        property string text: ""
        property string total: ""
        x: 16
        height: 40
        spacing: 8
        KText {
            anchors.verticalCenter: parent.verticalCenter
            text: title.text
            style: Theme.text.labelMedium
            weight: Font.Bold
            color: Theme.colors.onSurfaceVariant
        }
        // A bare count: its digits stay as the server gave them.
        KText {
            objectName: "requestsTotal"
            anchors.verticalCenter: parent.verticalCenter
            visible: title.total.length > 0
            text: title.total
            style: Theme.text.labelMedium
            color: Theme.colors.onSurfaceVariant
        }
    }

    RefreshWhenDraggable {
        anchors.fill: parent
        refreshAction: () => tab.model.refresh()

        Flickable {
            id: flick
            objectName: "requestsList"
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            contentWidth: width
            // Always scrollable: at least a pixel taller than the view.
            contentHeight: Math.max(column.height, height + 1)
            onContentYChanged: tab.model.scrolled(contentHeight - height, contentY)

            Column {
                id: column
                width: flick.width

                SectionTitle {
                    objectName: "requestsIncomingTitle"
                    text: L10n.strings.requestsIncoming
                    total: tab.model.incomingTotal
                }
                PagedSliver {
                    objectName: "incomingRequests"
                    width: parent.width
                    list: tab.model.incoming
                    rowRole: "request"
                    skeletonCount: 2
                    showMoreButton: true
                    // The sliver's loaders make these, outside this file's context.
                    // qmllint disable unqualified
                    delegate: Component { RequestCell { model: tab.model; incoming: true } }
                    empty: Component {
                        KText {
                            objectName: "requestsNoIncoming"
                            leftPadding: 16
                            rightPadding: 16
                            topPadding: 8
                            bottomPadding: 8
                            text: L10n.strings.requestsNoIncoming
                            style: Theme.text.bodyMedium
                            color: Theme.colors.onSurfaceVariant
                        }
                    }
                    // qmllint enable unqualified
                }
                SectionTitle {
                    objectName: "requestsOutgoingTitle"
                    text: L10n.strings.requestsOutgoing
                    total: tab.model.outgoingTotal
                }
                PagedSliver {
                    objectName: "outgoingRequests"
                    width: parent.width
                    list: tab.model.outgoing
                    rowRole: "request"
                    skeletonCount: 2
                    // qmllint disable unqualified
                    delegate: Component { RequestCell { model: tab.model; incoming: false } }
                    empty: Component {
                        KText {
                            objectName: "requestsNoOutgoing"
                            leftPadding: 16
                            rightPadding: 16
                            topPadding: 8
                            bottomPadding: 8
                            text: L10n.strings.requestsNoOutgoing
                            style: Theme.text.bodyMedium
                            color: Theme.colors.onSurfaceVariant
                        }
                    }
                    // qmllint enable unqualified
                }
                SliverSafeEnd { width: parent.width }
            }
        }
    }
}
