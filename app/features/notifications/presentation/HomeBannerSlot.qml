import QtQuick

// The place of the server's home banner on the home screen. Stand-in: shows no banner and takes no space until
// the banners are fetched.
Item {
    objectName: "homeBannerSlot"
    implicitWidth: 0
    implicitHeight: 0
    visible: false
}
