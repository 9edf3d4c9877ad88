#pragma once
// Where home-screen widget snapshots go. The base writes nothing; the device store writes through the platform's
// widget bridge where home widgets exist.
#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

class HomeWidgetStore {
public:
    virtual ~HomeWidgetStore() = default;
    virtual QCoro::Task<void> write(nlohmann::ordered_json snapshot);
};

// The platform's home-screen widget bridge: the shared storage the native widgets read and their reload.
class HomeWidgetBridge {
public:
    static inline const QString kAppGroup = QStringLiteral("group.com.brantol.kivoraApp");
    static inline const QString kDataKey = QStringLiteral("kivora_widget");
    // In update order.
    static inline const QString kKinds[] = {QStringLiteral("com.kivora.app.widget.KivoraWidgetSmall"),
                                            QStringLiteral("com.kivora.app.widget.KivoraWidgetMedium")};
    virtual ~HomeWidgetBridge() = default;
    virtual QCoro::Task<void> setAppGroup(QString group) = 0;
    virtual QCoro::Task<void> saveData(QString key, QString json) = 0;
    virtual QCoro::Task<void> updateWidget(QString kind) = 0;
};

// Never fails its caller: a bridge failure or the 5 s limit is logged "Home widgets: ".
class DeviceHomeWidgetStore : public HomeWidgetStore {
public:
    static constexpr std::chrono::seconds kWriteLimit{5};
    // Stand-in: no bridge here, since this platform has no home-screen widgets; without one nothing is written.
    explicit DeviceHomeWidgetStore(std::shared_ptr<HomeWidgetBridge> bridge = nullptr) : bridge_(std::move(bridge)) {}
    QCoro::Task<void> write(nlohmann::ordered_json snapshot) override;

private:
    std::shared_ptr<HomeWidgetBridge> bridge_;
};
