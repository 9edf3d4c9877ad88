#pragma once
// One client of the app as a person meets it: the real boot, root scope and root QML (Main.qml, the shell and
// its screens) in a window of its own, with its own preferences, database, in-memory keyring and session,
// against a fake API on loopback. Several can run side by side against one server (both sides of a debt); the
// one a test drives owns the root sheet host while it is driven (activate()).
//
// Every warning and error line logged while a client is alive (QML warnings, binding loops, the app's error lines)
// is kept in problems(), from all clients together: lines carry no client.
#include "app/core/network/online_status.h"
#include "framework/providers/container.h"
#include "tests/support/qml/qml_harness.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class RootScope;
namespace fw {
class ProviderContainer;
}

namespace qml_support {

// A device whose connection a test turns off and on.
class SwitchableConnectivity : public ConnectivityMonitor {
    Q_OBJECT
public:
    QCoro::Task<QList<ConnectionKind>> check() override;
    void setOnline(bool online);
    bool online() const { return online_; }

private:
    bool online_ = true;
};

class AppClient {
public:
    // Boots the client (English, past its first run) against `apiUrl` in a window of `size`; signed out.
    // `device`: more of the device's parts replaced (a file dialog, a photo picker), after the network's.
    AppClient(const QString& name, const QString& apiUrl, QSize size = {1440, 900},
              std::vector<fw::Override> device = {});
    ~AppClient();
    AppClient(const AppClient&) = delete;
    AppClient& operator=(const AppClient&) = delete;

    const QString& name() const { return name_; }
    QmlHarness& harness() { return harness_; }
    QQuickWindow& window() const { return harness_.window(); }
    // The root container, once the boot has built it (null before).
    fw::ProviderContainer* container() const;
    bool booted() const { return container() != nullptr; }
    SwitchableConnectivity& connectivity() { return *connectivity_; }

    // A password sign-in of a demo account through the account service and the session, as the sign-in screen
    // ends; then waits for the shell.
    bool signIn(const QString& email);

    // Brings this client's window to the front and gives it the root sheet host: the person now looks at it.
    void activate();

    // Visible items, searched through the whole window (sheets and dialogs included), last made first.
    QQuickItem* byName(const QString& objectName) const;
    QQuickItem* byText(const QString& text) const;
    QQuickItem* byAccessibleName(const QString& name) const;
    QList<QQuickItem*> allByName(const QString& objectName) const;
    // Waits (bounded) until `find` gives an item; null when it never does.
    QQuickItem* waitFor(const std::function<QQuickItem*()>& find, int timeoutMs = 5000);

    // Scrolls the list or page that holds the item until it is in view, then clicks its centre.
    void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton);
    void scrollIntoView(QQuickItem* item);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    QString location() const;
    QString focusedName() const { return harness_.focusedObjectName(); }
    QQuickItem* focused() const;
    // Tab until the focused item satisfies `match` (bounded); false when the walk never reaches it.
    bool tabTo(const std::function<bool(QQuickItem*)>& match, int maxSteps = 60,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void settle(int rounds = 5) { harness_.settle(rounds); }
    // Lets the work in flight end (answers, database writes) before the client goes.
    void finishWork();

    // The accessible name of an item (its Accessible.name or the text a screen reader hears).
    static QString accessibleName(QQuickItem* item);

    // Lines logged while any client lives at warning level or above, less the platform's own.
    static QStringList problems();
    static void clearProblems();

private:
    QString name_;
    mutable QmlHarness harness_;  // looking for items needs its window, which a const search does not change
    QTemporaryDir folder_;
    std::shared_ptr<SwitchableConnectivity> connectivity_;
    QPointer<QQuickItem> root_;
    // Owned by the boot state (which goes with the root item); null until the boot has built it.
    fw::ProviderContainer* container_ = nullptr;
};

}  // namespace qml_support
