#pragma once
// "/qr": the personal QR card, with a "More" menu that resets the code and "Have an invite code?" at the foot.
// This build never shows the scan tab, whatever the route asks.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/action_list.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The reset flow: the destructive confirmation, then the new code; a server refusal as its toast, any other
// failure only logged.
QCoro::Task<void> resetMyQr(QObject* context);

// The icon of the reset item and of its confirmation.
inline constexpr auto& kQrResetIcon = iconUtf16<Icon::Refresh>;

enum class QrTab { scan, mine };

class QrScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The tab shown is mine.
    Q_PROPERTY(bool mine READ mine CONSTANT FINAL)
    // What the route asked for; kept only to be ignored.
    Q_PROPERTY(QString initialTab READ initialTab WRITE setInitialTab NOTIFY changed FINAL)
    // The More menu: "qrReset".
    Q_PROPERTY(ActionList* menu READ menu CONSTANT FINAL)
public:
    explicit QrScreenState(QObject* parent = nullptr);

    QrTab tab() const { return QrTab::mine; }
    bool mine() const { return tab() == QrTab::mine; }
    QString initialTab() const { return initialTab_; }
    void setInitialTab(const QString& tab);
    // Labelled in the catalog of the moment it is read (a model made in QML knows its engine's only then).
    ActionList* menu() const;

    Q_INVOKABLE QCoro::QmlTask resetMyQr();
    Q_INVOKABLE QCoro::QmlTask openInviteCode();

signals:
    void changed();

private:
    QString initialTab_;
    ActionList* menu_;
};
