#pragma once
// The home screen's suggestion to try shop mode: shown while the dashboard suggests it and the user has not
// answered it on this account. "Turn on" switches shop mode and opens the customers; "Not now" dismisses it.
//   ShopSuggestionCard { suggested: dashboard.shopModeSuggested }
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

class ShopSuggestionCardModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool suggested READ suggested WRITE setSuggested NOTIFY changed FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    explicit ShopSuggestionCardModel(QObject* parent = nullptr);

    bool suggested() const { return suggested_; }
    void setSuggested(bool suggested);
    // Suggested and not dismissed.
    bool shown() const { return suggested_ && !dismissed_; }
    bool busy() const { return busy_; }

    // Shop mode on, then the customers; a failure toasts and the card stays.
    Q_INVOKABLE QCoro::QmlTask turnOn();
    Q_INVOKABLE void notNow();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runTurnOn();
    bool suggested_ = false;
    bool dismissed_ = false;
    bool busy_ = false;
};
