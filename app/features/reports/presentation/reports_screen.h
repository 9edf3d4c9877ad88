#pragma once
// The list of the eight reports in their three sections; a row opens its report on top of the list.
//   ReportsScreen { model: ReportsScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ReportsScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    // [{title, rows: [{word, title, hint, glyph}]}] in section order.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY textsChanged FINAL)
public:
    explicit ReportsScreenModel(QObject* parent = nullptr);

    QString title() const;
    QVariantList sections() const;

    Q_INVOKABLE void open(const QString& word);
};
