import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.AccountType

// The type's choice as a sheet: a saved choice closes it with the type ("personal" or "business"); a refusal
// toasts and keeps it open.
SheetPage {
    id: sheet
    objectName: "accountTypeSheet"
    property AccountTypeSheetModel model: AccountTypeSheetModel {}
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onChosen(type: string): void { sheet.closeWith(type); }
    }

    SheetBody {
        id: body
        title: L10n.strings.accountTypeTitle
        message: L10n.strings.accountTypeSubtitle

        AccountTypeCards {
            objectName: "accountTypeCards"
            savingType: sheet.model.savingType
            handler: (type) => sheet.model.choose(type)
        }
    }
}
