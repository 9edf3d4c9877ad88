import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The page frames side by side, for the screen fixtures and the screenshots: a form page with an app bar,
// heading, fields taller than the window and a footer (so its bottom fade shows), and a centred scroll over a
// bottom action bar.
Rectangle {
    id: gallery
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    function noop() {}

    component FieldLook: Column {
        id: look
        property string label: ""
        width: parent ? parent.width : 0
        spacing: 6
        bottomPadding: 16
        KText { width: look.width; style: Theme.text.labelLarge; text: look.label }
        Rectangle {
            width: parent.width
            height: 52
            radius: Theme.components.input.radius
            color: Theme.components.input.fill
            border.width: 1
            border.color: Theme.components.input.border
        }
    }

    Row {
        anchors.fill: parent
        FormPage {
            objectName: "galleryFormPage"
            width: gallery.width / 2
            height: gallery.height
            showAppBar: true
            appBarTitle: L10n.strings.registerTitle
            title: L10n.strings.registerTitle
            subtitle: L10n.strings.registerSubtitle
            header: Component {
                IconBadge { glyph: Theme.glyph(Icon.Account); size: 64 }
            }
            footer: Component {
                AppButton { label: L10n.strings.actionContinue; handler: function() {} }
            }
            FieldLook { label: L10n.strings.fieldName }
            FieldLook { label: L10n.strings.fieldEmail }
            FieldLook { label: L10n.strings.fieldPhone }
            FieldLook { label: L10n.strings.fieldNewPassword }
            FieldLook { label: L10n.strings.fieldPasswordConfirm }
            FieldLook { label: L10n.strings.fieldUsername }
        }
        Rectangle { width: 1; height: gallery.height; color: Theme.kColors.cardBorder }
        Item {
            width: gallery.width / 2 - 1
            height: gallery.height
            CenteredScroll {
                objectName: "galleryCenteredScroll"
                anchors.top: parent.top
                anchors.bottom: actions.top
                width: parent.width
                spacing: 16
                SceneArt { width: parent.width; height: 200; scene: ArtScene.Welcome }
                KText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    style: Theme.text.headlineSmall
                    wrapMode: Text.Wrap
                    text: L10n.strings.welcomeTitle
                }
                KText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: L10n.strings.welcomeSubtitle
                }
            }
            BottomActionBar {
                id: actions
                objectName: "galleryActionBar"
                anchors.bottom: parent.bottom
                width: parent.width
                Row {
                    width: parent.width
                    spacing: 12
                    AppButton { width: (parent.width - 12) / 2; label: L10n.strings.welcomeSignIn; variant: AppButton.Secondary; handler: gallery.noop }
                    AppButton { width: (parent.width - 12) / 2; label: L10n.strings.welcomeCreateAccount; handler: gallery.noop }
                }
            }
        }
    }
}
