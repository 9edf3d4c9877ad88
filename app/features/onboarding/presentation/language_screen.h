#pragma once
// The first-run language choice: a tap switches the whole app at once (and stores it); Continue marks the
// language chosen, which lets the gates move on.
//   LanguageScreen { model: LanguageScreenState {} }
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LanguageScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // {code, title, selected} per language: Kurdish, Arabic, English, each in its own name.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed FINAL)
    Q_PROPERTY(QString language READ language NOTIFY changed FINAL)
public:
    explicit LanguageScreenState(QObject* parent = nullptr);

    QVariantList choices() const;
    QString language() const { return languageCode(language_); }

    Q_INVOKABLE QCoro::QmlTask choose(const QString& code);
    Q_INVOKABLE QCoro::QmlTask proceed();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runChoose(AppLanguage language);
    QCoro::Task<void> runProceed();
    AppLanguage language_ = AppLanguage::ckb;
};
