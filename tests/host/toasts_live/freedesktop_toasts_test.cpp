// The Linux toast layer against a fake org.freedesktop.Notifications owned by a second connection to a throwaway
// session bus (tests/support/with_session_bus.sh), which answers from a thread of its own: the layer's calls block.
#include "host/qt/freedesktop_toasts.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMutex>
#include <QTest>
#include <QThread>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

struct NotifyCall {
    QString app, icon, summary, body;
    uint replaces = 0;
    QStringList actions;
    QVariantMap hints;
    int expire = 0;
};

// Records the calls made over the bus. They arrive on the service's thread while the test reads on
// its own, so the lists are guarded by the mutex.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList capabilities;
    mutable QMutex mutex;
    QList<NotifyCall> notified;
    QList<uint> closed;
    // Counts up from 100, so the ids differ clearly from the small toast ids of the tests and can
    // be predicted from the order of the calls.
    uint next = 100;

public slots:
    QStringList GetCapabilities() {
        QMutexLocker lock(&mutex);
        return capabilities;
    }
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int expire) {
        QMutexLocker lock(&mutex);
        notified.append({app, icon, summary, body, replaces, actions, hints, expire});
        // A replacement keeps its id and uses up no new one, so the next new notification still
        // gets the next number.
        return replaces ? replaces : next++;
    }
    void CloseNotification(uint id) {
        QMutexLocker lock(&mutex);
        closed.append(id);
    }
};

// The service on its own connection, in its own thread.
class Service {
public:
    // Builds the service so that it answers from its own thread. If it shared the test's thread, a
    // blocking call from the toast layer would wait for an answer that the same thread could not
    // give.
    explicit Service(QStringList capabilities) {
        thread_.start();
        // Created without a parent, because an object with a parent cannot be moved to another
        // thread.
        fake_ = new FakeNotifications;
        fake_->capabilities = std::move(capabilities);
        fake_->moveToThread(&thread_);
        // The connection is opened and the names are registered on the service's thread. The
        // blocking call returns only when that is done, so a test can use the service right after
        // the constructor.
        QMetaObject::invokeMethod(
            fake_,
            [this] {
                bus_ = std::make_unique<QDBusConnection>(
                    QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-service")));
                bus_->registerObject(FreedesktopToasts::kPath, fake_, QDBusConnection::ExportAllSlots);
                registered_ = bus_->registerService(FreedesktopToasts::kService);
            },
            Qt::BlockingQueuedConnection);
    }
    ~Service() {
        // Undone on the thread that uses these objects, and before that thread is stopped;
        // afterwards a blocking call to it would not return.
        QMetaObject::invokeMethod(
            fake_,
            [this] {
                bus_->unregisterService(FreedesktopToasts::kService);
                bus_->unregisterObject(FreedesktopToasts::kPath);
                // Drops only this handle. The connection itself is kept by Qt under its name until
                // it is disconnected by that name.
                bus_.reset();
                QDBusConnection::disconnectFromBus(QStringLiteral("fake-service"));
                delete fake_;
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    bool registered() const { return registered_; }
    // Returns a copy made under the lock, so a test can read it while further calls come in.
    QList<NotifyCall> notified() const {
        QMutexLocker lock(&fake_->mutex);
        return fake_->notified;
    }
    QList<uint> closed() const {
        QMutexLocker lock(&fake_->mutex);
        return fake_->closed;
    }
    // A signal from the service's own connection.
    void emitSignal(const QString& name, const QVariantList& args) {
        // Waits until the signal has been handed to the connection, so signals leave in the order
        // in which a test emits them.
        QMetaObject::invokeMethod(
            fake_,
            [this, name, args] {
                QDBusMessage signal =
                    QDBusMessage::createSignal(FreedesktopToasts::kPath, FreedesktopToasts::kService, name);
                signal.setArguments(args);
                bus_->send(signal);
            },
            Qt::BlockingQueuedConnection);
    }

private:
    QThread thread_;
    FakeNotifications* fake_;
    std::unique_ptr<QDBusConnection> bus_;
    bool registered_ = false;
};

const host::ToastIdentity kIdentity{u"Kivora", u"Brantol.Kivora", u"0f6b5e2a-2e4c-4d3a-9d58-0f1f2c8a4b71"};

host::ToastContent toast(std::int64_t id, std::u16string title, std::u16string body, std::u16string payload) {
    return {id, std::move(title), std::move(body), std::move(payload)};
}

}  // namespace

TEST(FreedesktopToasts, NotifyArgumentsReplacementAndMarkupEscapedOnlyWhereRead) {
    Service service({QStringLiteral("actions"), QStringLiteral("body-markup"), QStringLiteral("body")});
    ASSERT_TRUE(service.registered());
    FreedesktopToasts toasts;
    // Showing before Initialize() returns an error text; an empty text means success throughout.
    EXPECT_EQ(toasts.Show(toast(1, u"t", u"b", u"{}")), "not initialized");
    ASSERT_EQ(toasts.Initialize(kIdentity, {}), "");
    ASSERT_EQ(toasts.Show(toast(7, u"Aram <b>", u"a<b & c>", u"p7")), "");
    // Toast id 7 again: the layer has to remember that the service answered 100 for it and pass
    // that number back.
    ASSERT_EQ(toasts.Show(toast(7, u"again", u"x", u"p7b")), "");
    ASSERT_EQ(toasts.Show(toast(8, u"other", u"y", u"p8")), "");
    const QList<NotifyCall> calls = service.notified();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].app, "Kivora");
    EXPECT_EQ(calls[0].replaces, 0u);
    EXPECT_EQ(calls[0].icon, "");
    EXPECT_EQ(calls[0].summary, "Aram <b>") << "the summary is never markup";
    // Escaped because this service lists body-markup; without it the <b in the text could be read
    // as the start of a tag.
    EXPECT_EQ(calls[0].body, "a&lt;b &amp; c&gt;");
    // Actions come in pairs of key and label. The key "default" stands for a click on the
    // notification itself.
    EXPECT_EQ(calls[0].actions, (QStringList{"default", "Kivora"}));
    EXPECT_TRUE(calls[0].hints.isEmpty());
    EXPECT_EQ(calls[0].expire, -1);
    EXPECT_EQ(calls[1].replaces, 100u) << "the same toast id replaces what the service showed for it";
    EXPECT_EQ(calls[2].replaces, 0u);
}

TEST(FreedesktopToasts, PlainBodyAndNoActionsWhereTheServiceHasNeither) {
    // Neither actions nor body-markup is listed, so the same body has to arrive unescaped and
    // without an action.
    Service service({QStringLiteral("body")});
    FreedesktopToasts toasts;
    ASSERT_EQ(toasts.Initialize(kIdentity, {}), "");
    ASSERT_EQ(toasts.Show(toast(1, u"t", u"a<b & c>", u"p")), "");
    ASSERT_EQ(service.notified().size(), 1);
    EXPECT_EQ(service.notified()[0].body, "a<b & c>");
    EXPECT_TRUE(service.notified()[0].actions.isEmpty());
}

TEST(FreedesktopToasts, OnlyTheServicesClickOnAShownToastCountsAndWithdrawClosesWhatIsHeld) {
    Service service({QStringLiteral("actions")});
    FreedesktopToasts toasts;
    std::vector<std::u16string> taps;
    ASSERT_EQ(toasts.Initialize(kIdentity, [&](const std::u16string& p) { taps.push_back(p); }), "");
    ASSERT_EQ(toasts.Show(toast(1, u"one", u"", u"{\"id\":\"n1\"}")), "");    // 100
    ASSERT_EQ(toasts.Show(toast(2, u"two", u"", u"{\"id\":\"n2\"}")), "");    // 101
    ASSERT_EQ(toasts.Show(toast(3, u"three", u"", u"{\"id\":\"n3\"}")), "");  // 102

    // A forged click from another connection, with the same path, interface and id; flushed to the bus before
    // the service's own signals below (the blocking call after it is answered only once the bus has it).
    QDBusConnection forger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("forger"));
    QDBusMessage forged = QDBusMessage::createSignal(FreedesktopToasts::kPath, FreedesktopToasts::kService,
                                                     QStringLiteral("ActionInvoked"));
    // Equal in content to a real click on the first toast; only the sender differs, so the layer
    // has to check who sent it.
    forged << uint(100) << QStringLiteral("default");
    forger.send(forged);
    forger.interface()->serviceOwner(FreedesktopToasts::kService);
    // Another action, an id it never showed; then the service's real click on the third, which must be the first
    // tap to arrive.
    service.emitSignal(QStringLiteral("ActionInvoked"), {uint(100), QStringLiteral("other")});
    service.emitSignal(QStringLiteral("ActionInvoked"), {uint(555), QStringLiteral("default")});
    service.emitSignal(QStringLiteral("ActionInvoked"), {uint(102), QStringLiteral("default")});
    // Signals from the service arrive in order. Once the click on 102 has come through, the other
    // action and the unknown id have been handled already, and a count of 1 shows that they were
    // ignored.
    QTRY_COMPARE(int(taps.size()), 1);
    EXPECT_EQ(taps[0], u"{\"id\":\"n3\"}");

    // Closed by the service: forgotten, so a late click does nothing and withdraw leaves it.
    service.emitSignal(QStringLiteral("NotificationClosed"), {uint(101), uint(2)});
    service.emitSignal(QStringLiteral("ActionInvoked"), {uint(101), QStringLiteral("default")});
    service.emitSignal(QStringLiteral("ActionInvoked"), {uint(100), QStringLiteral("default")});
    // The late click on 101 was sent before the one on 100, so if it counted, its payload would
    // stand here as the second tap.
    QTRY_COMPARE(int(taps.size()), 2);
    EXPECT_EQ(taps[1], u"{\"id\":\"n1\"}");

    ASSERT_EQ(toasts.Withdraw(), "");
    QTRY_COMPARE(service.closed().size(), 2);
    QList<uint> closed = service.closed();
    // The order in which the toasts are closed is not part of the promise, so the ids are sorted
    // before they are compared.
    std::sort(closed.begin(), closed.end());
    // Only 101 was forgotten. The toasts 100 and 102 were clicked and are still held, so a click
    // alone does not end the layer's hold on a toast.
    EXPECT_EQ(closed, (QList<uint>{100, 102}));
    ASSERT_EQ(toasts.Show(toast(4, u"four", u"", u"{\"id\":\"n4\"}")), "");  // 103
    service.emitSignal(QStringLiteral("ActionInvoked"), {uint(102), QStringLiteral("default")});
    service.emitSignal(QStringLiteral("ActionInvoked"), {uint(103), QStringLiteral("default")});
    // The click on the withdrawn 102 went out first, so the new toast's payload as third tap shows
    // that the older one was ignored.
    QTRY_COMPARE(int(taps.size()), 3);
    EXPECT_EQ(taps[2], u"{\"id\":\"n4\"}") << "withdrawn toasts no longer open anything";
    QDBusConnection::disconnectFromBus(QStringLiteral("forger"));
}

TEST(FreedesktopToasts, NoServiceFailsFastAndATryLaterWorks) {
    FreedesktopToasts toasts;
    const std::string failure = toasts.Initialize(kIdentity, {});
    EXPECT_NE(failure.find("ServiceUnknown"), std::string::npos) << "the bus refuses at once, no wait: " << failure;
    // A failed Initialize() leaves the layer as it was before, so Show() gives the same answer as
    // without a start.
    EXPECT_EQ(toasts.Show(toast(1, u"t", u"b", u"p")), "not initialized");

    Service service({});
    // The same object is used again, so the earlier failure must leave nothing behind that blocks
    // a later start.
    EXPECT_EQ(toasts.Initialize(kIdentity, {}), "") << "the next start tries again";
    EXPECT_EQ(toasts.Show(toast(1, u"t", u"b", u"p")), "");
}

#include "freedesktop_toasts_test.moc"
