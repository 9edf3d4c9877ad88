/*
 * Gives a view model the container of the QML engine it was created in, stored on the engine as a
 * plain pointer property. That property has to be set before the view model completes, because it
 * is looked up in classBegin and once more in componentComplete. A container passed to
 * setContainer earlier is kept instead.
 */
#include "framework/providers/view_model.h"

#include "framework/async/microtasks.h"

#include <QPointer>
#include <QQmlEngine>

namespace fw {
namespace {
constexpr const char* kContainerProperty = "_fwProviderContainer";
}

void setEngineContainer(QQmlEngine* engine, ProviderContainer* container) {
    engine->setProperty(kContainerProperty, QVariant::fromValue(static_cast<void*>(container)));
}

ProviderContainer* containerFor(QQmlEngine* engine) {
    if (!engine) return nullptr;
    return static_cast<ProviderContainer*>(engine->property(kContainerProperty).value<void*>());
}

ViewModel::ViewModel(QObject* parent) : QObject(parent) {}

ViewModel::~ViewModel() = default;

void ViewModel::setContainer(ProviderContainer* container) {
    container_ = container;
    if (container_ && !ready_) {
        // Set before the hook runs, so a setContainer call from inside onContainerReady cannot run
        // it a second time.
        ready_ = true;
        onContainerReady();
    }
}

ProviderContainer& ViewModel::requireContainer() const {
    if (!container_) throw std::logic_error(std::string(metaObject()->className()) + ": no provider container yet");
    return *container_;
}

void ViewModel::attachToEngine() {
    if (container_) return;
    if (auto* c = containerFor(qmlEngine(this))) setContainer(c);
}

void ViewModel::classBegin() { attachToEngine(); }

void ViewModel::componentComplete() {
    attachToEngine();
    if (!container_) qWarning("%s: its QML engine has no provider container", metaObject()->className());
}

void ViewModel::defer(std::function<void()> work) {
    QPointer<ViewModel> self(this);
    postMicrotask([self, work = std::move(work)] {
        if (self) work();
    });
}

}  // namespace fw
