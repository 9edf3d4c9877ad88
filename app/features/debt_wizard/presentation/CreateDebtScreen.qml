import QtQuick
import Kivora.Data
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The debt wizard: the top bar with close or back, the progress strip, the current step (fading in, made anew on
// each change so a step left is disposed), the allocation bar on a generated schedule, and the continue or send
// button. Every way back goes through the model.
Page {
    id: screen
    objectName: "createDebtScreen"
    property CreateDebtScreenModel model: ownModel
    guard: () => screen.model.guard()
    dialogTitle: screen.model.title

    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    CreateDebtScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        objectName: "wizardTopBar"
        width: parent.width
        title: screen.model.title
        closable: screen.model.leadingClose
        canGoBack: true
        closeName: "wizardClose"
        backName: "wizardBack"
        onBackRequested: screen.model.back()
        onCloseRequested: screen.model.back()
    }

    StepProgress {
        id: progress
        anchors.top: topBar.bottom
        x: 16
        width: parent.width - 32
        position: screen.model.position
        count: screen.model.count
        shortText: screen.model.progressShort
        accessibleText: screen.model.progressAccessible
    }

    Item {
        id: stage
        objectName: "wizardStage"
        anchors.top: progress.bottom
        anchors.topMargin: 8
        anchors.bottom: bottom.top
        width: parent.width
        clip: true

        Loader {
            id: stepLoader
            anchors.fill: parent
            // The step's own first stop (the first type card) has the keyboard when the step comes.
            focus: true
            active: screen.model.ready
            sourceComponent: screen.model.step === CreateDebtScreenModel.Type ? typeStep
                           : screen.model.step === CreateDebtScreenModel.Friend ? friendStep
                           : screen.model.step === CreateDebtScreenModel.Amount ? amountStep
                           : screen.model.step === CreateDebtScreenModel.Dates
                             ? (screen.model.installment ? scheduleStep : dueStep)
                           : reviewStep
            onLoaded: {
                fadeIn.stop()
                stepLoader.opacity = 0
                fadeIn.start()
            }
            // The step pages are made by this loader, outside the file's context: the model reaches them here.
            Binding {
                target: stepLoader.item
                property: "wizard"
                value: screen.model
                when: stepLoader.item !== null
            }
            NumberAnimation {
                id: fadeIn
                target: stepLoader
                property: "opacity"
                from: 0
                to: 1
                duration: Motion.of(250)
                easing.type: Easing.OutCubic
            }
        }
    }

    Column {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
        // Toasts show above the continue button and the allocation bar.
        readonly property bool keepsToastsAbove: true

        AllocationBar {
            objectName: "wizardAllocationBar"
            visible: screen.model.showAllocationBar
            width: parent.width
            wizard: screen.model
        }

        Item {
            visible: screen.model.showButton
            width: parent.width
            height: visible ? button.implicitHeight + 24 : 0
            AppButton {
                id: button
                objectName: "wizardContinue"
                x: 16
                y: 8
                width: parent.width - 32
                label: screen.model.buttonLabel
                glyph: screen.model.buttonSends ? Theme.glyph(Icon.Send) : ""
                mirrorGlyph: screen.model.buttonSends
                busy: screen.model.busy
                enabled: screen.model.buttonEnabled
                handler: () => screen.model.pressButton()
            }
        }
    }

    Component {
        id: typeStep
        TypeStep {}
    }
    Component {
        id: friendStep
        FriendStep {}
    }
    Component {
        id: amountStep
        AmountStep {}
    }
    Component {
        id: dueStep
        DueDateStep {}
    }
    Component {
        id: scheduleStep
        ScheduleStep {}
    }
    Component {
        id: reviewStep
        ReviewStep {}
    }
}
