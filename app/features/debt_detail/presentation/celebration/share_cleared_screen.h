#pragma once
// The cleared-debt share card: the card as drawn, captured at three times its size, as "kivora-cleared.png" with
// the share text to the system share. The card shows no amount, name or date.
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ShareClearedScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    // The product's web host, left to right.
    Q_PROPERTY(QString webHost READ webHost CONSTANT FINAL)
public:
    static constexpr qreal kPixelRatio = 3.0;
    static constexpr const char* kFileName = "kivora-cleared.png";

    explicit ShareClearedScreenModel(QObject* parent = nullptr);

    bool busy() const { return busy_; }
    QString webHost() const;
    // Captures the card and shares it; ignored while a share runs. Any failure: errorUnknown.
    Q_INVOKABLE QCoro::QmlTask share(QQuickItem* card);

signals:
    void changed();

private:
    QCoro::Task<void> shareTask(QQuickItem* card);

    bool busy_ = false;
};
