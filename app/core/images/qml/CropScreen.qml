pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Images
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The crop editor, full screen: the top bar (close, the title with "Photo i of n" under it when several photos
// are reviewed, rotate), the crop view, for the free shape the row of ratio chips, and the bottom bar with Skip
// (free shape only) and Crop sharing its width. It closes with the crop outcome; the close button, Escape and
// the back button close it with none.
SheetPage {
    id: screen
    objectName: "cropScreen"
    dialogTitle: crop.title
    property string source: ""
    property bool circle: false
    property int index: 1
    property int total: 1
    // The photo decodes off the UI thread (fixtures that draw at once load it in place).
    property bool asynchronous: true
    implicitHeight: parent ? parent.height : 640

    CropScreenModel {
        id: crop
        source: screen.source
        circle: screen.circle
        index: screen.index
        total: screen.total
        onLeave: outcome => screen.closeWith(outcome)
    }

    Rectangle { anchors.fill: parent; color: Theme.colors.surface }

    Item {
        id: topBar
        objectName: "cropTopBar"
        width: parent.width
        height: 64
        LayoutMirroring.enabled: L10n.rightToLeft
        LayoutMirroring.childrenInherit: true

        CropIconButton {
            id: closeButton
            objectName: "cropClose"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            glyph: Theme.glyph(Icon.Close)
            label: crop.closeLabel
            onClicked: screen.dismiss()
        }
        Column {
            anchors.left: closeButton.right
            anchors.right: rotateButton.left
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            KText {
                objectName: "cropTitle"
                width: parent.width
                style: Theme.text.titleLarge
                color: Theme.colors.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
                text: crop.title
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            KText {
                objectName: "cropProgress"
                visible: text.length > 0
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                maximumLineCount: 1
                text: crop.progress
            }
        }
        CropIconButton {
            id: rotateButton
            objectName: "cropRotate"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            glyph: Theme.glyph(Icon.RotateRight)
            label: crop.rotateLabel
            tip: crop.rotateLabel
            onClicked: crop.rotate()
        }
    }

    CropView {
        id: view
        crop: crop
        asynchronous: screen.asynchronous
        focus: true
        anchors.top: topBar.bottom
        anchors.bottom: presetRow.visible ? presetRow.top : actionBar.top
        width: parent.width
    }

    Flickable {
        id: presetRow
        objectName: "cropPresets"
        visible: !crop.circle
        anchors.bottom: actionBar.top
        width: parent.width
        height: 72
        clip: true
        contentWidth: pills.width + 32
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        LayoutMirroring.enabled: L10n.rightToLeft
        LayoutMirroring.childrenInherit: true

        Row {
            id: pills
            x: L10n.rightToLeft ? Math.max(16, presetRow.width - width - 16) : 16
            y: 12
            spacing: 8
            Repeater {
                model: crop.presets
                ChoicePill {
                    required property var modelData
                    required property int index
                    objectName: "cropPreset" + index
                    label: modelData.label
                    selected: modelData.selected
                    handler: () => crop.choosePreset(index)
                }
            }
        }
    }

    BottomActionBar {
        id: actionBar
        anchors.bottom: parent.bottom
        width: parent.width
        LayoutMirroring.enabled: L10n.rightToLeft
        LayoutMirroring.childrenInherit: true

        Row {
            id: cropActions
            width: parent.width
            spacing: 12
            AppButton {
                objectName: "cropSkip"
                visible: !crop.circle
                expand: false
                width: (cropActions.width - cropActions.spacing) / 2
                variant: AppButton.Secondary
                label: crop.skipLabel
                handler: () => crop.skip()
            }
            AppButton {
                objectName: "cropDone"
                expand: false
                width: crop.circle ? cropActions.width : (cropActions.width - cropActions.spacing) / 2
                glyph: Theme.glyph(Icon.Crop)
                label: crop.doneLabel
                handler: () => crop.crop()
            }
        }
    }
}
