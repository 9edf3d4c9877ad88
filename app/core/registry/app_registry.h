#pragma once
// The seam between the core and the features. Each feature has one register function (called from the one list
// in app/composition) that hands the core what only the feature knows: the views of its screens, the record
// types its routes take, its reload targets, its link parsers, its long-lived services, and its badge and search
// sources. The core reads them through appRegistryProvider; the default, empty registry gives route
// placeholders, no reloads, no services and zero badges, which is what most tests want.
#include "app/core/data/link_targets.h"
#include "app/core/data/refresh_targets.h"
#include "app/core/registry/port.h"
#include "app/core/registry/sign_out_work.h"
#include "app/core/routing/route_redirect.h"
#include "app/core/tables/product_ids.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

struct AppBoot;

// The shell's count badges.
enum class Badge { incomingRequests, unread };

// Each gives rows as maps ("id"/"title"/"subtitle" for debts, "username"/"name" for people).
struct DesktopSearchSources {
    std::function<QCoro::Task<QVariantList>(QString query)> debts;
    std::function<QCoro::Task<QVariantList>(QString query)> people;
};

class AppRegistry {
public:
    // The view (a QML file's address, "qrc:/qt/qml/…") of a screen; in debug builds a screen registered twice or an
    // address without its file stops the run here.
    void addScreen(Screen screen, const QString& source);
    std::optional<QString> screen(Screen screen) const;

    // The C++ type that stands for a record; a value of any other type counts as absent.
    template <typename T>
    void addRecordType(PassedRecord record) {
        records_[record].push_back([](const std::any& a) { return std::any_cast<T>(&a) != nullptr; });
    }
    bool recordIs(const std::any& value, PassedRecord record) const;

    RefreshTargets& refreshTargets() { return refresh_; }
    const RefreshTargets& refreshTargets() const { return refresh_; }

    // Parsers and pending stores of links; a hook left empty gives none.
    DeepLinkHooks& deepLinks() { return links_; }
    const DeepLinkHooks& deepLinks() const { return links_; }

    // A provider watched for the whole run, started in the order of its slot.
    template <fw::Watchable P>
    void addService(LongLivedService slot, const char* name, const P& provider) {
        // A provider is a global kept by address; a handle (a notifier's, a selection) is copied.
        auto handle = [&provider] {
            if constexpr (std::is_base_of_v<fw::AnyProvider, P>) return &provider;
            else return std::make_shared<const P>(provider);
        }();
        services_[slot] = {
            QString::fromLatin1(name),
            [handle](fw::ProviderContainer& c) { return c.listen(*handle, [](const auto&, const auto&) {}); },
            [handle](fw::ProviderContainer& c) { c.read(*handle); }};
    }
    bool hasService(LongLivedService slot) const { return services_.count(slot) > 0; }
    // Starts every service; one that cannot start is logged and the others still start.
    std::vector<fw::Subscription> keepServices(fw::ProviderContainer& container) const;

    // A count read inside the badge's provider build (so whatever the source watches rebuilds it).
    void setBadge(Badge badge, std::function<int(fw::Ref&)> source) { badges_[badge] = std::move(source); }
    int badge(Badge badge, fw::Ref& ref) const;

    // A side reads what it needs from the container it is asked in, at each search.
    using SearchSource = std::function<QCoro::Task<QVariantList>(fw::ProviderContainer&, QString query)>;
    void setSearchDebts(SearchSource source) { searchDebts_ = std::move(source); }
    void setSearchPeople(SearchSource source) { searchPeople_ = std::move(source); }
    // Both sides over the container; a side nobody filled in finds nothing.
    DesktopSearchSources searchSources(fw::ProviderContainer& container) const;

    // A step after the connection comes back while signed in (after the data refresher's BackOnline); one that
    // throws is logged with its failure line and the others still run.
    void addReconnectStep(const char* failureLine, std::function<void(fw::ProviderContainer&)> step) {
        reconnect_.push_back({QString::fromLatin1(failureLine), std::move(step)});
    }
    void runReconnectSteps(fw::ProviderContainer& container) const;

    // A feature's part of what a session leaves on the device, made from the container when the account cleaner is
    // built (so it reads what it removes there); the steps start together, in the order they were added.
    void addSignOutStep(std::function<SignOutWork(fw::Ref&)> make) { signOut_.push_back(std::move(make)); }
    std::vector<SignOutWork> signOutSteps(fw::Ref& ref) const;

    // What a feature asks of another: it declares a struct of ports in its own folder and says at its registration
    // that it needs it; the composition root binds it. port() gives the bound struct, or one whose every port
    // throws std::logic_error when called.
    template <typename T>
    void needs() {
        portEntry<T>().needed = true;
    }
    // The struct of ports T bound (its ports still empty the first time), for its ports to be filled in.
    template <typename T>
    T& bind() {
        PortEntry& entry = portEntry<T>();
        if (!entry.value) {
            auto value = std::make_shared<T>();
            nameOwner(*value);
            entry.unbound = [raw = value.get()] {
                QStringList out;
                forEachPort(*raw, [&out](const auto& p) {
                    if (!p) out << QLatin1String(p.name());
                });
                return out;
            };
            entry.value = std::move(value);
        }
        return *static_cast<T*>(entry.value.get());
    }
    template <typename T>
    void bind(T ports) {
        T& bound = bind<T>();
        bound = std::move(ports);
        nameOwner(bound);
    }
    template <typename T>
    const T& port() const {
        auto it = ports_.find(std::type_index(typeid(T)));
        if (it != ports_.end() && it->second.value) return *static_cast<const T*>(it->second.value.get());
        static const T none = [] {
            T t;
            nameOwner(t);
            return t;
        }();
        return none;
    }
    // Each needed struct nobody bound ("QrPorts") and each unbound port of a bound one ("QrPorts.debtRow").
    QStringList unboundPorts() const;

    // The record reads of notification links; a read nobody bound fails as a lost connection.
    LinkTargetReads& linkTargets() { return linkTargets_; }
    const LinkTargetReads& linkTargets() const { return linkTargets_; }

    // Values the root scope takes from the boot's result (a feature's hook prepared by the boot).
    void addRootOverrides(std::function<std::vector<fw::Override>(const AppBoot&)> make) {
        rootOverrides_.push_back(std::move(make));
    }
    std::vector<fw::Override> rootOverrides(const AppBoot& boot) const;

private:
    struct PortEntry {
        QString name;
        bool needed = false;
        std::shared_ptr<void> value;
        std::function<QStringList()> unbound;  // the names of the bound struct's empty ports
    };
    template <typename T>
    static void nameOwner(T& ports) {
        forEachPort(ports, [](auto& p) { p.setOwner(port_detail::typeName<T>()); });
    }
    template <typename T>
    PortEntry& portEntry() {
        PortEntry& entry = ports_[std::type_index(typeid(T))];
        if (entry.name.isEmpty()) {
            constexpr std::string_view name = port_detail::typeName<T>();
            entry.name = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        return entry;
    }

    struct Service {
        QString name;
        std::function<fw::Subscription(fw::ProviderContainer&)> listen;
        std::function<void(fw::ProviderContainer&)> read;  // a failed build reports here
    };
    std::map<Screen, QString> screens_;
    std::map<PassedRecord, std::vector<std::function<bool(const std::any&)>>> records_;
    RefreshTargets refresh_;
    DeepLinkHooks links_;
    std::map<LongLivedService, Service> services_;
    std::map<Badge, std::function<int(fw::Ref&)>> badges_;
    SearchSource searchDebts_;
    SearchSource searchPeople_;
    std::vector<std::pair<QString, std::function<void(fw::ProviderContainer&)>>> reconnect_;
    std::vector<std::function<SignOutWork(fw::Ref&)>> signOut_;
    std::vector<std::function<std::vector<fw::Override>(const AppBoot&)>> rootOverrides_;
    LinkTargetReads linkTargets_;
    std::map<std::type_index, PortEntry> ports_;
};

// The app's registry; the composition root supplies the composed one.
extern const fw::Provider<std::shared_ptr<const AppRegistry>> appRegistryProvider;
