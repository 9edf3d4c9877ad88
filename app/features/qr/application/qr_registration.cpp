/*
 * Plugs the QR feature into the app: it states the need for its ports, routes outside links
 * through the QR parser and names a page for each screen.
 */
#include "app/features/qr/application/qr_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/qr/application/qr_ports.h"
#include "app/features/qr/domain/qr_payload.h"

void registerQr(AppRegistry& registry) {
    registry.needs<QrPorts>();
    registry.deepLinks().qrDeepLinkLocation = [](const QUrl& uri) { return qrDeepLinkLocation(uri); };
    registry.addScreen(Screen::qr, QStringLiteral("qrc:/qt/qml/Kivora/Qr/QrScreen.qml"));
    registry.addScreen(Screen::qrLink, QStringLiteral("qrc:/qt/qml/Kivora/Qr/QrLinkScreen.qml"));
}
