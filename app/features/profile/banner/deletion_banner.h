#pragma once
// The strip above the shell's content while the signed-in account is scheduled for deletion: its text, the
// cancel button and the way to the deletion screen.
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

class DeletionBannerModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
public:
    explicit DeletionBannerModel(QObject* parent = nullptr);

    bool shown() const;
    QString text() const;

    // No busy state: the strip goes as soon as the session's user has no deletion.
    Q_INVOKABLE QCoro::QmlTask cancel();
    // A tap on the strip outside its button.
    Q_INVOKABLE void open();

signals:
    void changed();

protected:
    void onContainerReady() override;
};
