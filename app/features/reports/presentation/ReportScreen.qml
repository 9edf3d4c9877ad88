import QtQuick
import Kivora.Data
import Kivora.L10n
import Kivora.Receipts
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Reports

// "/profile/reports/:report": one scrolling list (pull to refresh) of the statement's friend, the filter panel
// and the result (choose a friend, the rows, empty, error or loading), then "Made on" with the files' language;
// Share and Print below, enabled with content, each with its spinner.
Page {
    id: screen
    objectName: "reportScreen"
    property ReportScreenState model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    ReportScreenState {
        id: ownModel
        page: screen.pageContext
    }
    Component.onCompleted: screen.model.shown(screen)

    // The rows take no focus: the keys no control of the page uses scroll the report.
    Keys.onPressed: (event) => {
        if ((event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0) return
        // The ends through the list itself first: with rows of many heights its size is an estimate until the
        // rows at that end are made; then past them to the header or the footer.
        if (event.key === Qt.Key_Home) {
            list.positionViewAtBeginning()
            list.contentY = list.originY - list.topMargin
            event.accepted = true
            return
        }
        if (event.key === Qt.Key_End) {
            list.positionViewAtEnd()
            list.contentY = Math.max(list.originY - list.topMargin,
                                     list.originY + list.contentHeight + list.bottomMargin - list.height)
            event.accepted = true
            return
        }
        const page = Math.max(48, list.height - 48)
        let step = 0
        switch (event.key) {
        case Qt.Key_Down: step = 48; break
        case Qt.Key_Up: step = -48; break
        case Qt.Key_PageDown: step = page; break
        case Qt.Key_PageUp: step = -page; break
        default: return
        }
        const top = list.originY - list.topMargin
        const bottom = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height)
        list.contentY = Math.max(top, Math.min(bottom, list.contentY + step))
        event.accepted = true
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
        width: parent.width
        title: screen.model.title
        canGoBack: screen.canGoBack
        backName: "reportBack"
        onBackRequested: screen.backRequested()
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: bar.top
        width: parent.width

        RefreshWhenDraggable {
            anchors.fill: parent
            refreshAction: () => screen.model.refresh()

            SafeListView {
                id: list
                objectName: "reportList"
                model: screen.model.rows
                // Rows scrolled out wait, by kind, for the next rows of their kind; taken back from there they cost
                // little, so none are kept made beyond the view (the scene graph walks every made row each frame).
                reuseItems: true
                cacheBuffer: 0
                // The list makes these outside this file's context (a bound component would not load in Qt 6.4).
                // qmllint disable unqualified
                header: ReportScreenHeader {
                    width: list.rowWidth
                    model: screen.model
                }
                delegate: ReportRowDelegate {}
                footer: ReportScreenFooter {
                    width: list.rowWidth
                    model: screen.model
                }
                // qmllint enable unqualified
            }
        }
    }

    BottomActionBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        Row {
            width: parent.width
            spacing: 12
            AppButton {
                objectName: "reportShare"
                width: (parent.width - 12) / 2
                label: screen.model.shareLabel
                glyph: Theme.glyph(Icon.ShareVariant)
                variant: AppButton.Secondary
                busy: screen.model.busy === ReportScreenState.Sharing
                handler: screen.model.hasContent ? () => screen.model.share() : null
            }
            AppButton {
                objectName: "reportPrint"
                width: (parent.width - 12) / 2
                label: screen.model.printLabel
                glyph: Theme.glyph(Icon.Printer)
                busy: screen.model.busy === ReportScreenState.Printing
                handler: screen.model.hasContent ? () => screen.model.print() : null
            }
        }
    }
}
