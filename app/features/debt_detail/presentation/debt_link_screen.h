#pragma once
// "/d/:token" and "/d/ref/:reference": asks the server which debt a shared link or a reference names, then
// replaces itself with that debt's page, so going back skips it.
//   DebtLinkScreen { }   (the route's parameter sets token or reference)
#include "app/core/l10n/l10n_view_model.h"
#include "framework/providers/providers.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <compare>

struct DebtLinkKey {
    QString reference;
    QString token;
    bool operator==(const DebtLinkKey&) const = default;
    bool operator<(const DebtLinkKey& other) const {
        return std::tie(reference, token) < std::tie(other.reference, other.token);
    }
    // Provider names are logged: the token never goes into one.
    QString keyText() const { return token.isEmpty() ? QStringLiteral("reference") : QStringLiteral("token"); }
};
size_t qHash(const DebtLinkKey& key, size_t seed = 0) noexcept;

// The debt id; the token wins over the reference. Released as soon as no screen watches it.
extern const fw::AsyncFamily<DebtLinkKey, QString> debtLinkProvider;

class DebtLinkScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString reference READ reference WRITE setReference NOTIFY inputsChanged FINAL)
    Q_PROPERTY(LinkState state READ state NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(QString notYoursTitle READ notYoursTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString notYoursBody READ notYoursBody NOTIFY textsChanged FINAL)
public:
    enum class LinkState { Loading, NotYours, Error };
    Q_ENUM(LinkState)

    explicit DebtLinkScreenModel(QObject* parent = nullptr);

    QString token() const { return key_.token; }
    void setToken(const QString& token);
    QString reference() const { return key_.reference; }
    void setReference(const QString& reference);

    LinkState state() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    QString notYoursTitle() const;
    QString notYoursBody() const;

    // Back when the router can go back, else the home tab.
    Q_INVOKABLE void close();
    // Asks the server again.
    Q_INVOKABLE void retry();

signals:
    void inputsChanged();
    void changed();

protected:
    void onContainerReady() override;
    // The route's "token" or "reference".
    void onPageSet() override;

private:
    void start();
    void take(const fw::AsyncValue<QString>& value);

    DebtLinkKey key_;
    fw::AsyncValue<QString> value_;
    fw::Subscription subscription_;
    bool started_ = false;
    bool replaced_ = false;
};
