import QtQuick
import Kivora.Theme
import Kivora.Widgets
import Kivora.Debts

// One recent activity of the dashboard.
Item {
    id: row
    objectName: "homeActivityRow"
    property var data_: ({})
    property bool hidden: false
    property HomeScreenState model
    implicitHeight: 56
    KText {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        text: row.data_.description || ""
        elide: Text.ElideRight
    }
}
