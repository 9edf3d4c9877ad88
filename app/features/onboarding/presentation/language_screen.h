#pragma once
// The first-run language choice: a tap switches the whole app at once (and stores it); Continue marks the
// language chosen, which lets the gates move on.
//   LanguageScreen { model: LanguageScreenState {} }
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One language of the choice, in its own name.
struct LanguageChoice {
    Q_GADGET
    QML_VALUE_TYPE(languageChoice)
    Q_PROPERTY(QString code MEMBER code FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString code, title;
    bool selected = false;
    bool operator==(const LanguageChoice&) const = default;
};

class LanguageScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Kurdish, Arabic, English.
    Q_PROPERTY(QList<LanguageChoice> choices READ choices NOTIFY changed FINAL)
    Q_PROPERTY(QString language READ language NOTIFY changed FINAL)
public:
    explicit LanguageScreenState(QObject* parent = nullptr);

    QList<LanguageChoice> choices() const;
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
