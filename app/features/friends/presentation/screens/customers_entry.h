#pragma once
// The "Customers" button of the friends pages: shown only to a signed-in user in shop mode, following the
// session at once.
//   CustomersEntry {}
#include "app/core/l10n/l10n_view_model.h"

#include <QtQml/qqmlregistration.h>

class CustomersEntryModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString label READ label NOTIFY textsChanged FINAL)
public:
    explicit CustomersEntryModel(QObject* parent = nullptr);
    bool shown() const { return shown_; }
    QString label() const;
    Q_INVOKABLE void open();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    bool shown_ = false;
};
