// The view model base: container from setContainer or from its QML engine, watch subscriptions that end
// with the view model, and the alive check.
#include "framework/providers/view_model.h"
#include "framework/providers/providers.h"
#include "tests/support/run_task.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

using testing_support::drainEvents;

namespace {

class Clicks : public fw::Notifier<int> {
public:
    void click() { setState(state() + 1); }
};

// With this lifetime the container holds the provider after a drain only if someone watches it, so
// exists() reveals whether a model has let go of its subscription.
const auto clicksProvider = fw::NotifierProvider<Clicks>(
    "clicksProvider", [](fw::Ref&) { return std::make_shared<Clicks>(); }, fw::Lifetime::WhileWatched);

}  // namespace

// The class is declared in a .cpp with Q_OBJECT, so the generated .moc file has to be included at
// the end.
class CounterModel : public fw::ViewModel {
    Q_OBJECT
    Q_PROPERTY(int clicks READ clicks NOTIFY changed)
public:
    using fw::ViewModel::ViewModel;
    // A model without a container has nothing to read from, and -1 keeps that state apart from a
    // real count of 0.
    int clicks() const { return container() ? read(clicksProvider) : -1; }
    int readyCalls = 0;
    int changes = 0;
    Q_INVOKABLE void click() { read(clicksProvider.notifier())->click(); }

signals:
    void changed();

protected:
    void onContainerReady() override {
        ++readyCalls;
        // The callback runs for changes only and not for the value held when the watch starts, so
        // two clicks give changes == 2. It may capture this because the subscription ends with the
        // model.
        watch(clicksProvider, [this] {
            ++changes;
            emit changed();
        });
    }
};

TEST(ViewModelTest, WatchesUntilDestroyed) {
    fw::ProviderContainer c;
    auto model = std::make_unique<CounterModel>();
    EXPECT_EQ(model->clicks(), -1);
    model->setContainer(&c);
    // Setting the same container again must not run onContainerReady a second time, since that
    // would start the watch anew.
    model->setContainer(&c);
    EXPECT_EQ(model->readyCalls, 1);

    model->click();
    model->click();
    EXPECT_EQ(model->changes, 2);
    EXPECT_EQ(model->clicks(), 2);

    // Holding the notifier separately makes it possible to change the state after the model is
    // gone. A callback still subscribed would then use a destroyed object.
    auto notifier = c.read(clicksProvider.notifier());
    model.reset();
    notifier->click();  // nobody hears it any more
    drainEvents();
    EXPECT_FALSE(c.exists(clicksProvider));  // the subscription ended with the view model
}

TEST(ViewModelTest, AliveGuardAndDeferredWorkSeeTheViewModelGo) {
    fw::ProviderContainer c;
    auto model = std::make_unique<CounterModel>();
    auto guard = model->aliveGuard();
    bool ran = false;
    model->defer([&] { ran = true; });
    EXPECT_TRUE(guard.alive());
    // The work was queued but has not run yet. Destroying the model cancels it, so the drain
    // leaves ran at false, while the guard can still be asked afterwards.
    model.reset();
    drainEvents();
    EXPECT_FALSE(guard.alive());
    EXPECT_FALSE(ran);
}

namespace {

const auto detailFamily = fw::ProviderFamily<QString, QString>(
    "detailFamily", [](fw::Ref&, const QString& id) { return "detail " + id; }, fw::Lifetime::WhileWatched);

// Shows one record at a time, chosen by id (as a detail page that follows a selection).
class DetailModel : public fw::ViewModel {
public:
    void show(const QString& id) {
        // The first argument names a slot: watching again under the same name replaces the earlier
        // watch. The callback is empty, so shown holds the value returned at this moment.
        shown = watch("detail", detailFamily(id), [] {});
    }
    QString shown;
};

}  // namespace

TEST(ViewModelTest, AKeyedWatchLetsTheEarlierMemberGo) {
    fw::ProviderContainer c;
    DetailModel model;
    model.setContainer(&c);
    model.show("1");
    model.show("2");
    drainEvents();
    EXPECT_EQ(model.shown, "detail 2");
    // find looks a member up without creating it. Calling detailFamily("1") here would make the
    // member anew and hide that it was dropped.
    EXPECT_EQ(detailFamily.find("1"), nullptr);
    ASSERT_NE(detailFamily.find("2"), nullptr);
    EXPECT_TRUE(c.exists(*detailFamily.find("2")));

    model.unwatch("detail");
    drainEvents();
    EXPECT_EQ(detailFamily.find("2"), nullptr);
}

TEST(ViewModelTest, AViewModelMadeInQmlFindsItsEngineContainer) {
    qmlRegisterType<CounterModel>("ProvidersTest", 1, 0, "CounterModel");
    fw::ProviderContainer c;
    // Locals are destroyed in reverse order, so the object and the engine go before the container
    // they use.
    QQmlEngine engine;
    // This has to precede component.create(), because the model gets its container from its engine
    // as it is created.
    fw::setEngineContainer(&engine, &c);
    EXPECT_EQ(fw::containerFor(&engine), &c);

    QQmlComponent component(&engine);
    component.setData("import ProvidersTest 1.0\nCounterModel { property int shown: clicks }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* model = qobject_cast<CounterModel*>(object.get());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->readyCalls, 1);
    EXPECT_EQ(model->container(), &c);

    QMetaObject::invokeMethod(model, "click");
    EXPECT_EQ(object->property("shown").toInt(), 1);  // the binding followed the change signal
}

#include "view_model_test.moc"
