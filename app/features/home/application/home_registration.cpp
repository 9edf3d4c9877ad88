/*
 * Registers the home screen's QML and declares that the home needs ShopModePorts from the
 * registry.
 */
#include "app/features/home/application/home_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/home/presentation/home_ports.h"

void registerHome(AppRegistry& registry) {
    registry.needs<ShopModePorts>();
    registry.addScreen(Screen::home, QStringLiteral("qrc:/qt/qml/Kivora/Home/HomeScreen.qml"));
}
