#include "app/features/debt_detail/application/debt_detail_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/debts/domain/payment_qr_models.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debt_detail/application/debt_detail_ports.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"

void registerDebtDetail(AppRegistry& registry) {
    registry.needs<DebtMenuPorts>();
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/DebtDetail/");
    registry.addScreen(Screen::debtDetail, base + QStringLiteral("DebtDetailScreen.qml"));
    registry.addScreen(Screen::debtLink, base + QStringLiteral("DebtLinkScreen.qml"));
    // The debt a list, a link or a notification hands to the page (and the edit routes need).
    registry.addRecordType<Debt>(PassedRecord::debt);
    // The payment code's page is built only from the code the sheet made.
    registry.addScreen(Screen::paymentQr, base + QStringLiteral("payment_qr/PaymentQrScreen.qml"));
    registry.addRecordType<PaymentQrCode>(PassedRecord::paymentQrCode);
    registry.addScreen(Screen::payByQr, base + QStringLiteral("payment_qr/PayByQrScreen.qml"));
    registry.addScreen(Screen::shareCleared, base + QStringLiteral("celebration/ShareClearedScreen.qml"));
    RefreshTargets& t = registry.refreshTargets();
    t.addFamily(debtDetailProvider);
    t.addFamily(confirmedPaymentsProvider);
    addListFamily(t, debtEntriesProvider, "[kivora.debts] entries refresh");
    addListFamily(t, debtPhotosProvider, "[kivora.debts] photos refresh");
    addListFamily(t, activityProvider, "[kivora.debts] history refresh");
}
