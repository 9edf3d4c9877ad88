import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// Stand-in until the friends subsystem brings its own: for a person who is not deleted but has days left before
// their account is deleted, one line saying so; nothing otherwise.
KText {
    id: notice
    objectName: "deletionNotice"

    property bool isDeleted: false
    // Below 0: no deletion under way.
    property int deletionDaysLeft: -1
    property bool centered: false

    visible: !isDeleted && deletionDaysLeft >= 0
    height: visible ? implicitHeight : 0
    style: Theme.text.bodySmall
    color: Theme.colors.error
    maximumLineCount: 1
    elide: Text.ElideRight
    horizontalAlignment: centered ? Text.AlignHCenter : Text.AlignLeft
    text: !visible ? "" : deletionDaysLeft > 0 ? L10n.strings.deletingNotice(deletionDaysLeft) : L10n.strings.deletingNoticeToday
}
