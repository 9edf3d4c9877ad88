import QtQuick
import Kivora.L10n

// The one line under a person whose account is being deleted: a 14-px clock, 4 px, then the days left in the
// small body style, in the danger red; nothing (no height, no items) for a deleted person or one without days left.
// The height comes from the text, not from `visible`, so a list row's height never waits on it.
Item {
    id: notice
    objectName: "deletionNotice"

    property bool isDeleted: false
    // Below 0: no deletion under way.
    property int deletionDaysLeft: -1
    property bool centered: false

    readonly property bool shown: !isDeleted && deletionDaysLeft >= 0
    readonly property string noticeText: !shown ? ""
                                         : deletionDaysLeft > 0 ? L10n.strings.deletingNotice(deletionDaysLeft)
                                                                : L10n.strings.deletingNoticeToday
    // The line is made as soon as it shows (a loader makes it at once), so its height is there in the same pass.
    implicitWidth: shown ? content.implicitWidth : 0
    implicitHeight: shown ? content.implicitHeight : 0
    height: implicitHeight
    visible: shown
    Accessible.role: Accessible.StaticText
    Accessible.name: noticeText

    // Made when first shown: most people of a list are not being deleted. Kept once made (the notice hides with
    // it), as a reused list row would make and drop it each time.
    Loader {
        id: content
        active: notice.shown || content.status === Loader.Ready
        anchors.horizontalCenter: notice.centered ? parent.horizontalCenter : undefined
        anchors.left: notice.centered ? undefined : parent.left
        width: Math.min(notice.width, implicitWidth)
        source: "DeletionNoticeLine.qml"
    }
    // Set from here: a component that read this file's names would not compile to code.
    Binding {
        target: content.item
        property: "text"
        value: notice.noticeText
    }
}
