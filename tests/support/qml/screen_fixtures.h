#pragma once
// Named screens and components with fake view models, for the QML tests and the screenshot renderer.
// A feature adds its own file under fixtures/ with a static ScreenFixtureRegistration.
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QQmlEngine;

namespace qml_support {

class QmlHarness;

struct FixtureContext {
    QString language;  // "ckb", "ar", "en"
    bool dark = false;
    int width = 800;
    QObject* owner = nullptr;      // parent for fake view models made by a fixture
    QQmlEngine* engine = nullptr;  // the engine that will create the screen (for a provider container or texts)
};

struct ScreenFixture {
    QString name;
    QUrl url;
    std::function<QVariantMap(const FixtureContext&)> properties;
    // Called before the screen is created (e.g. to set the language of the app's text source).
    std::function<void(const FixtureContext&)> prepare;
    // Called once the screen has been shown and has settled (e.g. to open a menu with real input).
    std::function<void(QmlHarness&)> shown;
};

std::vector<ScreenFixture>& screenFixtures();
const ScreenFixture* findScreenFixture(const QString& name);

struct ScreenFixtureRegistration {
    explicit ScreenFixtureRegistration(ScreenFixture fixture) { screenFixtures().push_back(std::move(fixture)); }
};

inline QUrl kivoraQml(const QString& relative) { return QUrl(QStringLiteral("qrc:/qt/qml/Kivora/") + relative); }

}  // namespace qml_support
