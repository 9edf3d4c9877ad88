import QtQuick
import Kivora.People
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The kit's cards, rows, avatars and texts on one page, for the screen fixtures and the screenshots. `pictureUrl`
// is a picture the fixture serves (empty: initials only).
Rectangle {
    id: gallery
    property string pictureUrl: ""
    property string selectedSegment: "owe"
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    function noop() {}

    Flickable {
        anchors.fill: parent
        contentHeight: page.height + 32
        Column {
            id: page
            x: 16
            y: 16
            width: Math.min(gallery.width - 32, 720)
            spacing: 12

            Row {
                width: parent.width  // so a right-to-left row starts at the right edge
                spacing: 16
                AppAvatar { name: "Sara Ahmed"; size: 48 }
                AppAvatar { name: "هاوڕێ"; size: 48 }
                AppAvatar { objectName: "pictureAvatar"; name: "Dana Karim"; imageUrl: gallery.pictureUrl; size: 48 }
                UserAvatar { name: "Lana Shop"; isBusiness: true; size: 48 }
                UserAvatar { name: "Omar Ali"; isBusiness: true; badgeAtStart: true; size: 40; avatarUrl: gallery.pictureUrl }
                AppAvatar { name: "   "; size: 32 }
            }
            EmphasisText {
                sentence: marker => L10n.strings.avatarOf(marker) + " · Lana Shop"
                value: "Dana Karim"
                badgeName: "Lana Shop"
                badge: Component { BusinessMark {} }
                emphasisColor: Theme.colors.primary
            }
            BadgedNameText { sentence: "Lana Shop · " + L10n.strings.businessAccount; name: "Lana Shop"; isBusiness: true }
            SegmentedToggle {
                options: [{value: "owe", label: L10n.strings.filterIOwe, glyph: Theme.glyph(Icon.CashMinus)},
                          {value: "due", label: L10n.strings.filterDue},
                          {value: "all", label: L10n.strings.filterAll}]
                selected: gallery.selectedSegment
                counts: ({due: 3, all: 12})
                onChangeRequested: value => gallery.selectedSegment = value
            }
            SettingsGroup {
                title: L10n.strings.filtersTitle
                SettingsTile { glyph: Theme.glyph(Icon.CashMinus); title: L10n.strings.filterIOwe; value: "IQD"; handler: gallery.noop }
                SettingsTile { glyph: Theme.glyph(Icon.InformationOutline); title: L10n.strings.filterDue; subtitle: L10n.strings.filterMissedOnly }
                SettingsTile { glyph: Theme.glyph(Icon.DeleteOutline); title: L10n.strings.actionDiscard; destructive: true; handler: gallery.noop }
            }
            Rectangle {
                width: parent.width
                height: sheet.implicitHeight + 48
                radius: 24
                color: Theme.colors.surfaceContainerHigh
                SheetBody {
                    id: sheet
                    x: 24
                    y: 24
                    width: parent.width - 48
                    glyph: Theme.glyph(Icon.InformationOutline)
                    title: L10n.strings.filtersTitle
                    message: L10n.strings.filterMissedOnly
                    ChoiceTile { title: L10n.strings.filterAll; selected: true; handler: gallery.noop }
                    ChoiceTile { title: L10n.strings.filterIOwe; subtitle: L10n.strings.filterDue; glyph: Theme.glyph(Icon.CashMinus); handler: gallery.noop }
                    actions: [
                        AppButton { label: L10n.strings.filtersApply; handler: gallery.noop },
                        AppButton { label: L10n.strings.filtersClear; variant: AppButton.Text; handler: gallery.noop }
                    ]
                }
            }
            InfoNote { text: L10n.strings.filterMissedOnly }
            HeroCard {
                Column {
                    width: parent.width
                    spacing: 8
                    BrandLogo { size: 32; tone: BrandLogo.White }
                    KText { style: Theme.text.titleLarge; color: Theme.kColors.onHero; text: L10n.strings.appName }
                }
            }
            OrDivider {}
        }
    }
}
