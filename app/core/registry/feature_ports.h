#pragma once
// What one feature asks of another's commands and sheets without including it; the composition root binds each.
// An unbound port throws std::logic_error when called.
#include "app/core/money/money.h"
#include "app/core/network/api_exception.h"
#include "app/core/network/api_response.h"
#include "app/core/records/debt_models.h"
#include "app/core/records/friend_models.h"
#include "app/core/records/invite_claim.h"
#include "app/core/session/pending_invite_store.h"
#include "framework/async/cancel_token.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class AppLocalizations;
class FieldState;
class L10nViewModel;

struct FeaturePorts {
    // A charge the user gave (direction "i_gave") recorded through the outbox; true when it was queued.
    std::function<QCoro::Task<bool>(fw::ProviderContainer&, Debt debt, Money amount, QDate date, QString note)>
        addCharge;
    // The record-entry sheet of a charge preset to money received; ends when it closes.
    std::function<QCoro::Task<void>(QObject* context, Debt debt)> recordReceived;
    // The debt screens' feedback for a refused command.
    std::function<QCoro::Task<void>(QObject* context, ApiException error)> presentDebtError;
    // The system print dialog for a PDF, and the system share of a PDF file.
    std::function<QCoro::Task<void>(fw::ProviderContainer&, QByteArray pdf, QString documentName)> printPdf;
    std::function<QCoro::Task<void>(QObject* context, QByteArray pdf, QString fileName)> sharePdf;
    // The shared amount check of amount fields (required, readable, above 0, at most the currency's default
    // maximum); none when fine.
    std::function<std::optional<QString>(const AppLocalizations&, const QString& text, Currency)> validateAmount;
    // The receive-by-QR sheet of the debt; ends when it closes.
    std::function<QCoro::Task<void>(QObject* context, Debt debt)> receiveByQr;
    // The reports' full-screen people picker (the debt transfer opens it in single mode with nothing selected):
    // the people it closed with, or none when closed without a choice.
    std::function<QCoro::Task<std::optional<QList<PublicUser>>>(QObject* context, bool multiple, QList<PublicUser> selected)>
        pickReportPeople;
    // A debt's statement sheet (language, format and output); ends when it closes.
    std::function<QCoro::Task<void>(QObject* context, QString debtId)> showStatementSheet;
    // A debt's detail now (none while it first loads; the last one while it reloads or after a failed reload) and
    // at every later change, for as long as the subscription is kept.
    std::function<fw::Subscription(fw::ProviderContainer&, QString debtId, std::function<void(std::optional<Debt>)>)>
        watchDebt;
    // The optional reason before a rejection, trimmed (empty is an answer); none when dismissed.
    std::function<QCoro::Task<std::optional<QString>>(QObject* context, QString title, QString body)> askRejectReason;
    // Shop mode on or off for the signed-in user.
    std::function<QCoro::Task<void>(fw::ProviderContainer&, bool on)> setShopMode;
    // Whether the app lock is on, read inside a provider's build (the lock's changes rebuild it).
    std::function<bool(fw::Ref&)> appLockOn;
    // A settings sheet ("theme", "currency", "salaryDay", "numerals"); ends when it closes.
    std::function<QCoro::Task<void>(QString sheet)> showSettingsSheet;

    // The debt commands of invitations (the debt actions: each stores the debt it gets back and announces it).
    struct InvitationCommands {
        std::function<QCoro::Task<ApiResponse<InviteClaim>>(fw::ProviderContainer&, QString code, InviteClaimMethod)>
            claim;
        std::function<QCoro::Task<Debt>(fw::ProviderContainer&, Debt debt)> renew;
        std::function<QCoro::Task<ApiResponse<Debt>>(fw::ProviderContainer&, Debt debt, qint64 friendId)> link;
        std::function<QCoro::Task<ApiResponse<Debt>>(fw::ProviderContainer&, Debt debt)> rejectClaim;
        std::function<QCoro::Task<Debt>(fw::ProviderContainer&, Debt debt, QString label)> rename;
        std::function<QCoro::Task<Debt>(fw::ProviderContainer&, Debt debt)> deleteNotJoined;
    } invitations;
    // The invitation's rename of the invited person and the deletion of a debt nobody joined, each with its sheet
    // and its failure toast (the debt menu's items); end when done.
    std::function<QCoro::Task<void>(QObject* context, Debt debt)> renameInvitee;
    std::function<QCoro::Task<void>(QObject* context, Debt debt)> deleteNotJoinedDebt;
    // Right after a debt for an invited person was created: its share text offered, not awaited.
    std::function<void(QObject* context, Debt debt)> shareRightAfterCreate;
    // The inviter's username of an install referrer remembered (awaited) unless one is pending already.
    std::function<QCoro::Task<void>(fw::ProviderContainer&, std::optional<QString> referrer)> rememberReferrerInviter;
    // The pending inviter the sign-up calls send and clear.
    std::function<PendingInviteStore(fw::Ref&)> pendingInviteStore;
    // What the QR results use of the invitations, the debts and the friends.
    struct Qr {
        // The invite-code sheet; claimNow: a typed code is claimed at once.
        std::function<QCoro::Task<void>(QObject* context, bool claimNow)> showInviteCodeSheet;
        // Page 1 of the active debts with a person, 50 a page, in the server's order.
        std::function<QCoro::Task<QList<Debt>>(fw::ProviderContainer&, qint64 userId, fw::CancelToken token)> activeDebtsWith;
        // The debt as a card row (a DebtRow) in the catalog's language.
        std::function<QVariant(const AppLocalizations&, const Debt& debt)> debtRow;
        // The record-entry sheet with a first amount; iReceived: a charge's direction. True once an entry was sent.
        std::function<QCoro::Task<bool>(QObject* context, Debt debt, bool charge, std::optional<bool> iReceived, Money amount)>
            recordEntry;
        // The relationship button's changes handed to a callback while the owner lives.
        std::function<void(QObject* button, QObject* owner, std::function<void(const UserProfile&)> changed)> followRelationship;
    } qr;
};
