import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/d/:token" and "/d/ref/:reference": a shimmering row while the server names the debt (then the debt's page
// takes this one's place), "This debt isn't yours", or the error view with retry.
Page {
    id: screen
    objectName: "debtLinkScreen"
    property DebtLinkScreenModel model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // It reads the route's token or reference from its page.
    DebtLinkScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        width: parent.width
        canGoBack: screen.canGoBack
        backName: "debtLinkBack"
        onBackRequested: screen.backRequested()
    }

    Shimmer {
        objectName: "debtLinkLoading"
        visible: screen.model.state === DebtLinkScreenModel.Loading
        anchors.top: topBar.bottom
        width: parent.width
        height: 72
        SkeletonListTile { width: parent.width }
    }

    SheetBody {
        objectName: "debt-not-yours"
        visible: screen.model.state === DebtLinkScreenModel.NotYours
        anchors.top: topBar.bottom
        anchors.topMargin: 16
        x: 16
        width: parent.width - 32
        title: screen.model.notYoursTitle
        message: screen.model.notYoursBody
        glyph: Theme.glyph(Icon.AlertOutline)
        iconColor: Theme.kColors.onWarningContainer
        iconBackground: Theme.kColors.warningContainer
        actions: [
            AppButton {
                objectName: "debtLinkClose"
                label: L10n.strings.actionClose
                variant: AppButton.Secondary
                handler: () => screen.model.close()
            }
        ]
    }

    ErrorState {
        objectName: "debtLinkError"
        visible: screen.model.state === DebtLinkScreenModel.Error
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        offline: screen.model.errorOffline
        title: screen.model.errorTitle
        message: screen.model.errorMessage
        retry: () => screen.model.retry()
    }
}
