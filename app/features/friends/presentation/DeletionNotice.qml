import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The one line under a person whose account is being deleted: a 14-px clock, 4 px, then the days left in the
// small body style, in the danger red; nothing (no height) for a deleted person or one without days left. The
// height comes from the text, not from `visible`, so a list row's height never waits on it.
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
    implicitWidth: shown ? icon.width + 4 + label.implicitWidth : 0
    implicitHeight: shown ? label.implicitHeight : 0
    height: implicitHeight
    visible: shown
    Accessible.role: Accessible.StaticText
    Accessible.name: noticeText

    Row {
        objectName: "deletion-notice"
        spacing: 4
        anchors.horizontalCenter: notice.centered ? parent.horizontalCenter : undefined
        anchors.left: notice.centered ? undefined : parent.left
        width: Math.min(notice.width, icon.width + 4 + label.implicitWidth)
        KIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            size: 14
            color: Theme.kColors.negative
            text: "\u{F0150}"
        }
        KText {
            id: label
            width: Math.max(0, parent.width - icon.width - 4)
            style: Theme.text.bodySmall
            color: Theme.kColors.negative
            maximumLineCount: 1
            elide: Text.ElideRight
            text: notice.noticeText
            Accessible.ignored: true
        }
    }
}
