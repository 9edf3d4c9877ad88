#pragma once
// The compact language switch: the current language's own name; a tap opens the language sheet.
//   LanguageButton {}
#include "app/core/l10n/l10n_view_model.h"

#include <QtQml/qqmlregistration.h>

class LanguageButtonModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label NOTIFY textsChanged FINAL)
public:
    using L10nViewModel::L10nViewModel;

    QString label() const;
    Q_INVOKABLE void open();
};
