import QtQuick

// Holds the rest of the app and draws the in-app banner over it, pinned to the top edge. No push reaches the
// foreground on this build, so there is never a banner to draw yet.
Item {
    id: host
    objectName: "inAppBannerHost"
    default property alias content: body.data

    Item {
        id: body
        anchors.fill: parent
    }
}
