#include "app/features/home/application/home_registration.h"

#include "app/core/registry/app_registry.h"

void registerHome(AppRegistry& registry) {
    registry.addScreen(Screen::home, QStringLiteral("qrc:/qt/qml/Kivora/Home/HomeScreen.qml"));
}
