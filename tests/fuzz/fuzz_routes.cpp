// In-app locations and outside links: the route table's matching, the widget deep links and the QR payloads.
#include "app/core/routing/app_router.h"
#include "app/core/routing/route_redirect.h"
#include "app/features/qr/domain/qr_payload.h"
#include "fuzz_support.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const AppRegistry none;
    static const AppRouteTable routes(none);
    const fw::RouteTable& table = routes.table();
    const QString text = fuzz::text(data, size);
    if (const auto target = parseQrTarget(text)) (void)location(*target);
    for (const QUrl& uri : {QUrl(text), QUrl(text, QUrl::StrictMode), QUrl(QStringLiteral("kivora://w/") + text)}) {
        int index = -1;
        const auto state = table.stateFor(uri, {}, &index);
        (void)state.param(QStringLiteral("id"));
        (void)widgetLinkLocation(uri);
        (void)qrDeepLinkLocation(uri);
    }
    return 0;
}
