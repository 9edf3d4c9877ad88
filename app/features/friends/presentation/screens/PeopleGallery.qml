import QtQuick
import Kivora.Friends
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The person views side by side for pictures and tests: tiles (plain, business, being deleted, a narrow row
// that stacks its button, a selected row, a row with buttons below) and the relationship button in each state,
// compact and full. The button models come from the fixture.
Flickable {
    id: gallery
    objectName: "peopleGallery"
    property RelationshipButtonModel addCompact: null
    property RelationshipButtonModel requestedCompact: null
    property RelationshipButtonModel respondCompact: null
    property RelationshipButtonModel friendsCompact: null
    property RelationshipButtonModel busyCompact: null
    property RelationshipButtonModel addFull: null
    property RelationshipButtonModel requestedFull: null
    property RelationshipButtonModel respondFull: null
    property RelationshipButtonModel friendsFull: null
    property RelationshipButtonModel goneFull: null
    contentHeight: column.implicitHeight + 32
    clip: true
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        width: gallery.width
        height: Math.max(gallery.height, gallery.contentHeight)
        color: Theme.colors.surface
    }

    // The tiles' loaders make the trailing buttons, outside this file's context.
    // qmllint disable unqualified
    Column {
        id: column
        y: 16
        width: gallery.width
        spacing: 4

        UserTile {
            objectName: "galleryTilePlain"
            width: parent.width
            height: implicitHeight
            userId: 101
            name: "Aram Karim"
            username: "aram101"
            tappable: true
            trailing: Component { RelationshipButton { model: gallery.addCompact } }
        }
        UserTile {
            objectName: "galleryTileBusiness"
            width: parent.width
            height: implicitHeight
            userId: 160
            name: "Baban Bakery Store"
            username: "babanbakery"
            isBusiness: true
            subtitle: "2026-02-14"
            trailing: Component { RelationshipButton { model: gallery.requestedCompact } }
        }
        UserTile {
            objectName: "galleryTileDeleting"
            width: parent.width
            height: implicitHeight
            userId: 158
            name: "Sherzad Najm"
            username: "sherzad158"
            deletionDaysLeft: 0
            trailing: Component { RelationshipButton { model: gallery.respondCompact } }
        }
        UserTile {
            objectName: "galleryTileNarrow"
            width: 340
            height: implicitHeight
            userId: 159
            name: "Taban Wali"
            username: "taban159"
            deletionDaysLeft: 1
            stackTrailing: true
            trailing: Component { RelationshipButton { model: gallery.friendsCompact } }
        }
        UserTile {
            objectName: "galleryTileSelected"
            width: parent.width
            height: implicitHeight
            userId: 102
            name: "Shirin Ahmed"
            username: "shirin102"
            selected: true
            trailing: Component { RelationshipButton { model: gallery.busyCompact } }
        }
        UserTile {
            objectName: "galleryTileBelow"
            width: parent.width
            height: implicitHeight
            userId: 140
            name: "Aso Rauf"
            username: "aso140"
            below: Component {
                Row {
                    spacing: 8
                    AppButton { compact: true; expand: false; label: L10n.strings.actionAccept; handler: () => {} }
                    AppButton {
                        compact: true
                        expand: false
                        variant: AppButton.Secondary
                        label: L10n.strings.actionDecline
                        handler: () => {}
                    }
                }
            }
        }
        Item { width: 1; height: 12 }
        Column {
            x: 16
            width: parent.width - 32
            spacing: 12
            RelationshipButton { width: parent.width; model: gallery.addFull }
            RelationshipButton { width: parent.width; model: gallery.requestedFull }
            RelationshipButton { width: parent.width; model: gallery.respondFull }
            RelationshipButton { width: parent.width; model: gallery.friendsFull }
            RelationshipButton { width: parent.width; model: gallery.goneFull }
        }
    }
    // qmllint enable unqualified
}
