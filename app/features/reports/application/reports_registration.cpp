#include "app/features/reports/application/reports_registration.h"

#include "app/core/data/refresh_lists.h"
#include "app/core/registry/app_registry.h"
#include "app/features/reports/application/reports_ports.h"
#include "app/features/reports/application/reports_providers.h"

void registerReports(AppRegistry& registry) {
    registry.needs<ReportPrintPorts>();
    const QString base = QStringLiteral("qrc:/qt/qml/Kivora/Reports/");
    registry.addScreen(Screen::reports, base + QStringLiteral("ReportsScreen.qml"));
    registry.addScreen(Screen::report, base + QStringLiteral("ReportScreen.qml"));
    // Every report at once: the family's key has no text id the reload table could name.
    addUserFamily(registry.refreshTargets(), reportDataProvider);
}
