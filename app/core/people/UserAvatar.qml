import QtQuick
import Kivora.People
import Kivora.Widgets

// The avatar of a person on the service: their AppAvatar and, for a business account, the business badge over
// the bottom end corner (bottom start with `badgeAtStart`), 0.4 x the size clamped to 14..24, pushed out by 12 %
// of its own diameter below and beside the box, which stays size x size. `isBusiness` is the person's rule
// (business, neither deleted nor only invited).
Item {
    id: person
    property string name: ""
    property string avatarUrl: ""
    property bool isBusiness: false
    property real size: 40
    property bool badgeAtStart: false
    property string heroTag: ""

    readonly property real badgeSize: Math.max(14, Math.min(24, size * 0.4))
    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.role: Accessible.Graphic
    Accessible.name: avatar.Accessible.name

    AppAvatar {
        id: avatar
        name: person.name
        imageUrl: person.avatarUrl
        size: person.size
        heroTag: person.heroTag
        Accessible.ignored: true
    }
    // Made for the first business: most rows are people, and a hidden badge still costs its creation. Kept once
    // made (hidden for a person), as a reused list row would make and drop it each time it meets a business.
    KeptLoader {
        id: badge
        shown: person.isBusiness
        // Mirroring swaps the sides with the layout direction.
        anchors.bottom: person.bottom
        anchors.bottomMargin: -0.12 * person.badgeSize
        anchors.right: person.badgeAtStart ? undefined : person.right
        anchors.rightMargin: -0.12 * person.badgeSize
        anchors.left: person.badgeAtStart ? person.left : undefined
        anchors.leftMargin: -0.12 * person.badgeSize
        // Sized by the loader: the component reads nothing of this file.
        width: person.badgeSize
        height: person.badgeSize
        sourceComponent: BusinessBadge {
            objectName: "userAvatarBadge"
        }
    }
}
