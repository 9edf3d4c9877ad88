/*
 * Answers the router, the shell and the session code from what the features registered. A lookup
 * of a screen, a record type or a badge falls back to none, false or 0 when nothing was registered
 * for it. The list functions walk their entries in stored order and collect or run them, so the
 * callbacks kept at registration run with the container, ref or boot the caller passes in. An
 * entry added after such a call is not in a result already handed out.
 */
#include "app/core/registry/app_registry.h"

#include <QDebug>
#include <QFile>
#include <QUrl>

void AppRegistry::addScreen(Screen screen, const QString& source) {
#ifndef QT_NO_DEBUG
    Q_ASSERT_X(!screens_.count(screen), "AppRegistry::addScreen", screenName(screen));
    // A resource (of the QML modules linked in) or, in a test, a file of its own.
    const QUrl url(source);
    // "qrc:/qt/qml/A.qml" becomes ":/qt/qml/A.qml", the form QFile takes for resources; any other
    // scheme gives an empty path, which the assertion below rejects.
    const QString file = url.isLocalFile()                      ? url.toLocalFile()
                         : url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path()
                                                                : QString();
    Q_ASSERT_X(!file.isEmpty() && QFile::exists(file), "AppRegistry::addScreen",
               qPrintable(source + QStringLiteral(" is no QML file")));
#endif
    // Without the debug checks a second registration simply replaces the first address.
    screens_[screen] = source;
}

std::optional<QString> AppRegistry::screen(Screen screen) const {
    auto it = screens_.find(screen);
    if (it == screens_.end()) return std::nullopt;
    return it->second;
}

bool AppRegistry::recordIs(const std::any& value, PassedRecord record) const {
    if (!value.has_value()) return false;
    auto it = records_.find(record);
    if (it == records_.end()) return false;
    // A record may have several accepted types and one match is enough. The tests use any_cast, so
    // the type must be exact: a value of a derived class does not match.
    for (const auto& test : it->second)
        if (test(value)) return true;
    return false;
}

std::vector<fw::Subscription> AppRegistry::keepServices(fw::ProviderContainer& container) const {
    std::vector<fw::Subscription> kept;
    for (const auto& [slot, service] : services_) {
        try {
            // Kept before the read: if the read throws, the subscription is already in the result,
            // so a service logged as not started is still listened to.
            kept.push_back(service.listen(container));
            service.read(container);
        } catch (const std::exception& e) {
            qWarning().noquote()
                << QStringLiteral("[kivora.app] %1 did not start: %2").arg(service.name, QString::fromUtf8(e.what()));
        }
    }
    return kept;
}

void AppRegistry::runReconnectSteps(fw::ProviderContainer& container) const {
    for (const auto& [failureLine, step] : reconnect_) {
        try {
            // The step returns nothing to wait for, so only what it throws before returning is
            // caught here; work it leaves running must handle its own failures.
            step(container);
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("[kivora.app] %1: %2").arg(failureLine, QString::fromUtf8(e.what()));
        }
    }
}

std::vector<SignOutWork> AppRegistry::signOutSteps(fw::Ref& ref) const {
    std::vector<SignOutWork> out;
    // This only makes the work; nothing is removed until the caller invokes the returned
    // functions.
    for (const auto& make : signOut_) out.push_back(make(ref));
    return out;
}

int AppRegistry::badge(Badge badge, fw::Ref& ref) const {
    auto it = badges_.find(badge);
    return it == badges_.end() ? 0 : it->second(ref);
}

DesktopSearchSources AppRegistry::searchSources(fw::ProviderContainer& container) const {
    auto none = [](QString) -> QCoro::Task<QVariantList> { co_return QVariantList{}; };
    // The source is copied but the container is held by address, so the result may outlive the
    // registry but not the container.
    auto bind = [&container](const SearchSource& source) {
        return [c = &container, source](QString query) { return source(*c, std::move(query)); };
    };
    DesktopSearchSources out;
    // The explicit std::function gives both branches a common type; two different lambdas have
    // none.
    out.debts = searchDebts_ ? std::function<QCoro::Task<QVariantList>(QString)>(bind(searchDebts_)) : none;
    out.people = searchPeople_ ? std::function<QCoro::Task<QVariantList>(QString)>(bind(searchPeople_)) : none;
    return out;
}

std::vector<fw::Override> AppRegistry::rootOverrides(const AppBoot& boot) const {
    std::vector<fw::Override> out;
    for (const auto& make : rootOverrides_) {
        auto some = make(boot);
        out.insert(out.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
    }
    return out;
}

// A struct that was bound but that no feature needs is not reported.
QStringList AppRegistry::unboundPorts() const {
    QStringList out;
    for (const auto& [type, entry] : ports_) {
        if (!entry.needed) continue;
        if (!entry.value) {
            out << entry.name;
            continue;
        }
        // bind() sets unbound together with value, so it can be called once value is there.
        for (const QString& member : entry.unbound()) out << entry.name + QLatin1Char('.') + member;
    }
    // The map is ordered by type_index, which says nothing about names; sorting gives a stable
    // list.
    out.sort();
    return out;
}

const fw::Provider<std::shared_ptr<const AppRegistry>> appRegistryProvider(
    "appRegistryProvider", [](fw::Ref&) { return std::make_shared<const AppRegistry>(); }, fw::Lifetime::Kept);
