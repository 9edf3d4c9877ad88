import QtQuick
import Kivora.Data
import Kivora.DebtKernel
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "New schedule": the close button and title, the wizard's schedule step, the allocation bar once there are rows,
// the agreement note and "Send request". Every way back goes through the model's close.
Page {
    id: screen
    objectName: "rescheduleScreen"
    property RescheduleScreenModel model: ownModel
    guard: () => screen.model.guardPop()

    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    RescheduleScreenModel {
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
        objectName: "rescheduleTopBar"
        width: parent.width
        title: screen.model.screenTitle
        closable: true
        closeName: "rescheduleClose"
        onCloseRequested: screen.model.close()
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Loader {
            id: step
            anchors.top: parent.top
            anchors.bottom: bottom.top
            width: parent.width
            clip: true
            active: screen.model.ready
            sourceComponent: Component { ScheduleStep {} }
            Binding {
                target: step.item
                property: "wizard"
                value: screen.model
                when: step.item !== null
            }
        }

        Column {
            id: bottom
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 8

            AllocationBar {
                objectName: "rescheduleAllocationBar"
                visible: screen.model.hasSchedule
                width: parent.width
                wizard: screen.model
            }
            NeedsAgreementNote {
                x: 16
                width: parent.width - 32
                text: screen.model.agreementNote
            }
            Item {
                width: parent.width
                height: send.implicitHeight + 16
                AppButton {
                    id: send
                    objectName: "rescheduleSend"
                    x: 16
                    width: parent.width - 32
                    label: L10n.strings.crSend
                    glyph: Theme.glyph(Icon.Send)
                    mirrorGlyph: true
                    busy: screen.model.sending
                    enabled: screen.model.canSend
                    handler: () => screen.model.sendRequest()
                }
            }
        }
    }
}
