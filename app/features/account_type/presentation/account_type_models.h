#pragma once
// The view models of the account-type choice (gate screen and sheet), the profile's account-type rows and the
// change-request sheet.
//   AccountTypeScreen { model: AccountTypeScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/account_type.h"
#include "app/core/records/user.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Opens the request sheet for the signed-in user (the target is the other type); "Request sent" after a sent
// request. Nothing without a signed-in user.
QCoro::Task<void> requestAccountTypeChange(QObject* context);
// Confirms, then cancels the pending request; "Request cancelled" on success; a refusal toasts and, when the
// server has no open request, the user is read again (not awaited, its failure silent).
QCoro::Task<void> cancelAccountTypeRequest(QObject* context);

// The gate at "/account-type": tapping a card saves that type through the form discipline; a refusal shows under
// the cards (the suspended-account sheet for a suspended account). The router moves on with the new user.
class AccountTypeScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "personal" or "business" while its save runs, else empty.
    Q_PROPERTY(QString savingType READ savingType NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
    Q_PROPERTY(QString personalGlyph READ personalGlyph CONSTANT FINAL)
public:
    explicit AccountTypeScreenState(QObject* parent = nullptr);

    QString savingType() const;
    bool busy() const { return submit_->busy(); }
    QString errorText() const;
    QString personalGlyph() const;

    // "personal" or "business"; any other word does nothing.
    Q_INVOKABLE QCoro::QmlTask choose(const QString& type);

signals:
    void changed();

private:
    QCoro::Task<void> runChoose(AccountType type);
    FormSubmit* submit_;
    std::optional<AccountType> chosen_;
};

// The choice as a sheet: tapping a card saves it; success emits chosen (the sheet closes with the type), a
// refusal toasts and keeps the sheet with both cards active.
class AccountTypeSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString savingType READ savingType NOTIFY changed FINAL)
public:
    using L10nViewModel::L10nViewModel;
    QString savingType() const { return saving_ ? saving_->wire() : QString(); }

    // "personal" or "business"; any other word does nothing.
    Q_INVOKABLE QCoro::QmlTask choose(const QString& type);

signals:
    void changed();
    void chosen(const QString& type);

private:
    QCoro::Task<void> runChoose(AccountType type);
    std::optional<AccountType> saving_;
};

// One account-type row as QML reads it; `action` is what a tap runs ("", "cancel", "request").
struct AccountTypeTileView {
    Q_GADGET
    QML_VALUE_TYPE(accountTypeTile)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(QString action MEMBER action FINAL)
    Q_PROPERTY(bool mirrored MEMBER mirrored FINAL)
public:
    QString key, glyph, title, value, subtitle, action;
    bool mirrored = false;
    bool operator==(const AccountTypeTileView&) const = default;
};

// The rows of the profile's account-type group, rebuilt from each user record of the session.
class AccountTypeTilesModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<AccountTypeTileView> tiles READ tiles NOTIFY changed FINAL)
public:
    using L10nViewModel::L10nViewModel;
    QList<AccountTypeTileView> tiles() const;

    Q_INVOKABLE void run(const QString& action);

signals:
    void changed();

protected:
    void onContainerReady() override;
};

// The request sheet: the other type as the target, the optional reason, "Send request" busy while sending.
class RequestChangeSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentType READ currentType WRITE setCurrentType NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    Q_PROPERTY(QString glyph READ glyph NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(int reasonLimit READ reasonLimit CONSTANT FINAL)
public:
    static constexpr int kReasonLimit = 500;
    using L10nViewModel::L10nViewModel;

    QString currentType() const { return current_.wire(); }
    void setCurrentType(const QString& type);
    AccountType target() const {
        return current_ == AccountType::business ? AccountType::personal : AccountType::business;
    }
    QString title() const;
    QString message() const;
    QString glyph() const;
    bool busy() const { return busy_; }
    int reasonLimit() const { return kReasonLimit; }

    // Ignored while busy. The reason is trimmed and cut to the limit; a blank one is left out.
    Q_INVOKABLE QCoro::QmlTask send(const QString& reason);

signals:
    void changed();
    void sent();

protected:
    void onContainerReady() override {
        connect(this, &L10nViewModel::textsChanged, this, &RequestChangeSheetModel::changed);
    }

private:
    QCoro::Task<void> runSend(QString reason);
    AccountType current_ = AccountType::personal;
    bool busy_ = false;
};

// The account type's symbols for QML (the business one is the business-account mark's).
class AccountTypeGlyphs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString personal READ personal CONSTANT FINAL)
    Q_PROPERTY(QString business READ business CONSTANT FINAL)
    Q_PROPERTY(QString requestBack READ requestBack CONSTANT FINAL)
public:
    using QObject::QObject;
    QString personal() const;
    QString business() const;
    // The request row's arrow in right-to-left layouts.
    QString requestBack() const { return Icon::text(Icon::ArrowLeft); }
};
