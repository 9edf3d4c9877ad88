import QtQuick
import Kivora.L10n
import Kivora.Theme

// The one line under a person whose account is being deleted: a 14-px clock, 4 px, then the days left in the
// small body style, in the danger red; nothing (no height, no items) for a deleted person or one without days left.
// The height is the style's line, not from `visible` or the made line, so a list row's height never waits on it.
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
    // One line of the small body style: the line's height, known before the line is made.
    readonly property real lineHeight: Math.max(1, Math.round(Theme.text.bodySmall.size * Theme.text.bodySmall.lineHeight))
    implicitWidth: shown ? content.implicitWidth : 0
    implicitHeight: shown ? lineHeight : 0
    height: implicitHeight
    visible: shown
    Accessible.role: Accessible.StaticText
    Accessible.name: noticeText

    // Made only while shown: most people of a list are not being deleted.
    Loader {
        id: content
        active: notice.shown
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
