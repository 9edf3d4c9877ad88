#pragma once
// Where a debt's invitation stands and what can be done next, for the user who recorded the debt: the waiting
// card (resend, show the QR code, link to a friend), the joined card (undo a wrong join), the never-joined line,
// the previous name, or nothing.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroQmlTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;

struct InvitationCardContent {
    enum class Kind { none, waiting, joined, neverJoined, previously };
    Kind kind = Kind::none;
    QString title;
    QString body;              // the waiting or joined card's explanation
    QString linkLine;          // the waiting card's link line
    bool linkWarning = false;  // the link line in the warning colour
    QString previously;        // "Previously: …"
    QString line;              // the never-joined line
    bool resend = false, showQr = false, linkToFriend = false, notThisPerson = false;
    bool operator==(const InvitationCardContent&) const = default;
};

// Pure: the five cases in order; names isolated; a debt without permissions offers no button.
InvitationCardContent invitationCardContent(const Debt& debt, const AppLocalizations& l10n);

class InvitationCardModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant debt READ debtValue WRITE setDebtValue NOTIFY changed FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed FINAL)
    Q_PROPERTY(bool joined READ joined NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString body READ body NOTIFY changed FINAL)
    Q_PROPERTY(QString linkLine READ linkLine NOTIFY changed FINAL)
    Q_PROPERTY(bool linkWarning READ linkWarning NOTIFY changed FINAL)
    Q_PROPERTY(QString previously READ previously NOTIFY changed FINAL)
    Q_PROPERTY(QString line READ line NOTIFY changed FINAL)
    Q_PROPERTY(bool canResend READ canResend NOTIFY changed FINAL)
    Q_PROPERTY(bool canShowQr READ canShowQr NOTIFY changed FINAL)
    Q_PROPERTY(bool canLinkToFriend READ canLinkToFriend NOTIFY changed FINAL)
    Q_PROPERTY(bool canRejectClaim READ canRejectClaim NOTIFY changed FINAL)
public:
    explicit InvitationCardModel(QObject* parent = nullptr);

    QVariant debtValue() const;
    void setDebtValue(const QVariant& value);
    void setDebt(std::optional<Debt> debt);

    InvitationCardContent content() const;
    bool shown() const { return content().kind != InvitationCardContent::Kind::none; }
    bool waiting() const { return content().kind == InvitationCardContent::Kind::waiting; }
    bool joined() const { return content().kind == InvitationCardContent::Kind::joined; }
    QString title() const { return shaped(content().title); }
    QString body() const { return content().body; }
    QString linkLine() const { return shaped(content().linkLine); }
    bool linkWarning() const { return content().linkWarning; }
    QString previously() const { return shaped(content().previously); }
    QString line() const { return content().line; }
    bool canResend() const { return content().resend; }
    bool canShowQr() const { return content().showQr; }
    bool canLinkToFriend() const { return content().linkToFriend; }
    bool canRejectClaim() const { return content().notThisPerson; }

    Q_INVOKABLE QCoro::QmlTask resend();
    Q_INVOKABLE QCoro::QmlTask showQr();
    Q_INVOKABLE QCoro::QmlTask linkToFriend();
    Q_INVOKABLE QCoro::QmlTask rejectClaim();

signals:
    void changed();

private:
    QCoro::Task<void> act(bool allowed, QCoro::Task<void> (*flow)(QObject*, Debt));
    std::optional<Debt> debt_;
};
