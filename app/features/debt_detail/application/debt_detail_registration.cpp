#include "app/features/debt_detail/application/debt_detail_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"

void registerDebtDetail(AppRegistry& registry) {
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/DebtDetail/");
    registry.addScreen(Screen::debtDetail, base + QStringLiteral("DebtDetailScreen.qml"));
    registry.addScreen(Screen::debtLink, base + QStringLiteral("DebtLinkScreen.qml"));
    // The debt a list, a link or a notification hands to the page (and the edit routes need).
    registry.addRecordType<Debt>(PassedRecord::debt);
    RefreshTargets& t = registry.refreshTargets();
    t.addFamily(debtDetailProvider);
    t.addFamily(confirmedPaymentsProvider);
    addListFamily(t, debtEntriesProvider, "[kivora.debts] entries refresh");
    addListFamily(t, debtPhotosProvider, "[kivora.debts] photos refresh");
    addListFamily(t, activityProvider, "[kivora.debts] history refresh");
}
