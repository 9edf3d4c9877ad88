import QtQuick
import Qt.labs.qmlmodels

// One row of a report, made by its kind alone: a gap, a currency title, or a slice of a block's card holding one
// piece (a line, an entry, a divider, a wrap of figures, a schedule line...). Rows are reused by kind.
DelegateChooser {
    // The kind, with an entry led by a debt type tile apart from one led by an avatar.
    role: "piece"
    DelegateChoice { roleValue: "gap"; ReportGap {} }
    DelegateChoice { roleValue: "space"; ReportSpace {} }
    DelegateChoice { roleValue: "currencyTitle"; ReportCurrencyTitle {} }
    DelegateChoice { roleValue: "headline"; ReportHeadline {} }
    DelegateChoice { roleValue: "netAmount"; ReportNetAmount {} }
    DelegateChoice { roleValue: "amountLine"; ReportAmountLine {} }
    DelegateChoice { roleValue: "waitingLine"; ReportWaitingLine {} }
    DelegateChoice { roleValue: "divider"; ReportDivider {} }
    DelegateChoice { roleValue: "peopleDivider"; ReportDivider { people: true } }
    DelegateChoice { roleValue: "sectionTitle"; ReportSectionTitle {} }
    DelegateChoice { roleValue: "groupTitle"; ReportSectionTitle { group: true } }
    DelegateChoice { roleValue: "pills"; ReportPills {} }
    DelegateChoice { roleValue: "entryRow"; ReportPersonRow {} }
    DelegateChoice { roleValue: "tileRow"; ReportTileRow {} }
    DelegateChoice { roleValue: "amounts"; ReportCells {} }
    DelegateChoice { roleValue: "cells"; ReportCells {} }
    DelegateChoice { roleValue: "progress"; ReportProgress {} }
    DelegateChoice { roleValue: "progressLine"; ReportProgressLine {} }
    DelegateChoice { roleValue: "note"; ReportNote {} }
    DelegateChoice { roleValue: "line"; ReportNote {} }
    DelegateChoice { roleValue: "scheduleLine"; ReportScheduleLine {} }
    DelegateChoice { roleValue: "monthTitle"; ReportMonthTitle {} }
}
