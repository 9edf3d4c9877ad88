import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The kit's buttons, badges, pills and logo tones on one page, for the screen fixtures and the screenshots.
Rectangle {
    id: gallery
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    function noop() {}

    Column {
        id: page
        x: 16
        y: 16
        width: Math.min(gallery.width - 32, 720)
        spacing: 12

        Row {
            id: row1
            width: parent.width
            spacing: 12
            readonly property real cell: (width - 12) / 2
            AppButton { objectName: "primaryButton"; width: row1.cell; label: L10n.strings.actionSave; handler: gallery.noop }
            AppButton { width: row1.cell; label: L10n.strings.actionCancel; variant: AppButton.Secondary; handler: gallery.noop }
        }
        Row {
            id: row2
            width: parent.width
            spacing: 12
            readonly property real cell: (width - 12) / 2
            AppButton { width: row2.cell; label: L10n.strings.actionSkip; variant: AppButton.Text; handler: gallery.noop }
            AppButton { width: row2.cell; label: L10n.strings.actionDiscard; variant: AppButton.Danger; handler: gallery.noop }
        }
        Row {
            id: row3
            width: parent.width
            spacing: 12
            readonly property real cell: (width - 12) / 2
            AppButton { objectName: "busyButton"; width: row3.cell; label: L10n.strings.actionSave; busy: true; handler: gallery.noop }
            AppButton { objectName: "disabledButton"; width: row3.cell; label: L10n.strings.actionContinue }
        }
        AppButton { label: L10n.strings.actionAdd; glyph: Theme.glyph(Icon.Plus); handler: gallery.noop }
        Row {
            spacing: 12
            AppButton { expand: false; compact: true; label: L10n.strings.actionEdit; glyph: Theme.glyph(Icon.Pencil); variant: AppButton.Secondary; handler: gallery.noop }
            AppButton { expand: false; compact: true; label: L10n.strings.actionAccept; handler: gallery.noop }
            AppButton { expand: false; compact: true; label: L10n.strings.actionDecline; variant: AppButton.Danger; busy: true; handler: gallery.noop }
            AppButton { expand: false; compact: true; label: L10n.strings.actionRetry; variant: AppButton.Text; handler: gallery.noop }
        }
        Row {
            spacing: 12
            IconBadge { size: 48; glyph: Theme.glyph(Icon.InformationOutline) }
            IconBadge { size: 64; glyph: Theme.glyph(Icon.Check); iconColor: Theme.kColors.positive; background: Theme.kColors.positiveContainer }
            IconBadge { size: 40; glyph: Theme.glyph(Icon.Alert); iconColor: Theme.colors.error; background: Theme.kColors.negativeContainer }
            Pill { anchors.verticalCenter: parent.verticalCenter; label: L10n.strings.filterDue }
            Pill {
                anchors.verticalCenter: parent.verticalCenter
                label: L10n.strings.filterArchived
                glyph: Theme.glyph(Icon.Archive)
                foreground: Theme.kColors.onNegativeContainer
                background: Theme.kColors.negativeContainer
            }
        }
        Row {
            spacing: 16
            CountBadge { count: 3 }
            CountBadge { count: 12 }
            CountBadge { count: 7; small: true }
            BrandLogo { size: 40; tone: BrandLogo.Navy }
            Rectangle {
                width: 72; height: 48; radius: 8; color: "#003C67"
                BrandLogo { anchors.centerIn: parent; size: 32; tone: BrandLogo.White }
            }
            BrandLogo { size: 40 }
        }
        Flow {
            width: parent.width
            spacing: 8
            ChoicePill { label: L10n.strings.filterAll; selected: true; handler: gallery.noop }
            ChoicePill { label: L10n.strings.filterIOwe; glyph: Theme.glyph(Icon.CashMinus); handler: gallery.noop }
            ChoicePill { label: L10n.strings.filterMissedOnly; glyph: Theme.glyph(Icon.Alert); iconColor: Theme.colors.error; handler: gallery.noop }
            ChoicePill { objectName: "inertPill"; label: L10n.strings.filterArchivedOnly }
        }
    }
}
