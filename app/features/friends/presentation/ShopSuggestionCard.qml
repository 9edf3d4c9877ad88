import QtQuick

// Stand-in until the shop-mode subsystem brings the card: shows nothing, whatever the dashboard suggests.
Item {
    objectName: "shopSuggestionCard"
    property bool suggested: false
    visible: false
    implicitWidth: 0
    implicitHeight: 0
}
