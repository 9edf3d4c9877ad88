import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Profile

// The plan of the profile: the plan whenever one is held (also while it reloads), the error card with
// "Try again" only when none is held, else a 196 px placeholder shaped like the card; the three cross-fade.
Item {
    id: root
    objectName: "planCard"
    // Its own model unless one is handed in (tests, fixtures).
    property PlanCardModel model: null
    Component.onCompleted: if (root.model === null) root.model = ownModel.createObject(root) as PlanCardModel
    Component {
        id: ownModel
        PlanCardModel {}
    }
    readonly property int appearance: model !== null ? model.appearance : PlanCardModel.Loading
    // Its own direction: the card is also shown outside the profile (previews, tests).
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    width: parent ? parent.width : 320
    implicitHeight: appearance === PlanCardModel.Shown && view.item !== null ? (view.item as Item).implicitHeight
                  : appearance === PlanCardModel.Failed ? failed.implicitHeight : 196
    Behavior on implicitHeight { NumberAnimation { duration: Motion.of(250) } }

    Shimmer {
        objectName: "planCardLoading"
        width: parent.width
        opacity: root.appearance === PlanCardModel.Loading ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(250) } }
        Item {
            width: root.width
            height: 196
            SkeletonBox { width: parent.width; height: 196; radius: 24 }
        }
    }
    Rectangle {
        id: failed
        objectName: "planCardError"
        width: parent.width
        implicitHeight: failedColumn.implicitHeight + 48
        radius: 24
        color: Theme.colors.surfaceContainerLow
        opacity: root.appearance === PlanCardModel.Failed ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(250) } }
        Column {
            id: failedColumn
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 8
            KIcon { text: Theme.glyph(Icon.AlphaLBox); color: Theme.colors.onSurfaceVariant }
            KText { style: Theme.text.titleSmall; text: L10n.strings.errorLoadTitle }
            AppButton {
                objectName: "planCardRetry"
                variant: AppButton.Text
                expand: false
                label: L10n.strings.actionRetry
                handler: () => root.model.retry()
            }
        }
    }
    Loader {
        id: view
        width: parent.width
        active: root.appearance === PlanCardModel.Shown
        opacity: active ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(250) } }
        sourceComponent: Component { PlanCardView {} }
    }
    Binding { target: view.item; property: "model"; value: root.model; when: view.item !== null }
}
