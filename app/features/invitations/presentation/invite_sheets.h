#pragma once
// Bringing an invite code in by hand: the invite-code sheet (typed; claimed at once or kept for after sign-up)
// and the paste sheet (a pasted link, kept for after sign-up).
#include "app/core/l10n/l10n_view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;

// The invite-code sheet's hint with each code in it ("KV-", "KV-7K3M9P") isolated left to right, its digits in the
// chosen style: bare, a code's hyphen and digits would reorder it inside a right-to-left sentence.
QString inviteCodeHint(const AppLocalizations& l10n);

// Opens the invite-code sheet; done when it closes. claimNow: claim at once and open what was claimed.
QCoro::Task<void> showInviteCodeSheet(QObject* context, bool claimNow = false);
// Opens the paste sheet; done when it closes.
QCoro::Task<void> showPasteInviteSheet(QObject* context);

class InviteCodeSheetState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool claimNow READ claimNow WRITE setClaimNow NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged FINAL)
public:
    explicit InviteCodeSheetState(QObject* parent = nullptr);

    bool claimNow() const { return claimNow_; }
    void setClaimNow(bool on);
    bool busy() const { return busy_; }
    QString error() const { return error_; }
    QString hint() const { return inviteCodeHint(l10n()); }

    // A text that is no code errs under the field without a call; busy ignores.
    Q_INVOKABLE QCoro::QmlTask submit(const QString& text);

signals:
    void changed();
    // The sheet is to close.
    void finished();

private:
    QCoro::Task<void> submitTask(QString text);
    bool claimNow_ = false;
    bool busy_ = false;
    QString error_;
};

class PasteInviteSheetState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The platform's own paste control (never on this platform).
    Q_PROPERTY(bool nativePaste READ nativePaste NOTIFY changed FINAL)
    // "Paste" waits for the answer.
    Q_PROPERTY(bool pasteEnabled READ pasteEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    explicit PasteInviteSheetState(QObject* parent = nullptr);

    bool nativePaste() const { return hasSystemPaste_.value_or(false); }
    bool pasteEnabled() const { return hasSystemPaste_.has_value(); }
    bool busy() const { return busy_; }

    // The clipboard's plain text, handled as a pasted text.
    Q_INVOKABLE QCoro::QmlTask paste();

signals:
    void changed();
    void finished();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> askPaste();
    QCoro::Task<void> pasteTask();
    // A pasted text: ignored while busy; no code is an error toast; else looked up, kept, and the sheet closes.
    QCoro::Task<void> handle(QString text);
    std::optional<bool> hasSystemPaste_;
    bool busy_ = false;
};
