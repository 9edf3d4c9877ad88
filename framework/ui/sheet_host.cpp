#include "framework/ui/sheet_host.h"

#include <QCoroSignal>
#include <QJSValue>

namespace fw {

struct SheetHost::Pending : QObject {
    Q_OBJECT
public:
    QVariant result;
signals:
    void done();
};

SheetHost::SheetHost(QObject* parent) : QObject(parent) {
    // destroyed() comes after QPointers to this host have been cleared, so code resuming here sees it gone.
    connect(this, &QObject::destroyed, [pending = pending_] {
        PendingMap left;
        left.swap(*pending);
        for (auto& [id, p] : left) emit p->done();
    });
}

SheetHost::~SheetHost() {
    for (const auto& [id, p] : *pending_) emit closeRequested(id);
}

QCoro::Task<QVariant> SheetHost::open(QUrl component, QVariantMap properties, Presentation presentation) {
    const int id = nextId_++;
    auto pending = std::make_shared<Pending>();
    auto map = pending_;
    const bool wasOpen = sheetOpen();
    (*map)[id] = pending;
    if (!wasOpen) emit sheetOpenChanged();
    emit openRequested(id, component, properties, int(presentation));
    // The host may have finished it at once (a component that does not load).
    if (map->count(id)) co_await qCoro(pending.get(), &Pending::done);
    co_return pending->result;
}

void SheetHost::finish(int id, const QVariant& result) {
    auto it = pending_->find(id);
    if (it == pending_->end()) return;
    auto pending = it->second;
    pending_->erase(it);
    // A sheet's QML closes with a JavaScript value: keep its plain form (map, list, text, number), which is what
    // every caller converts; a wrapped JavaScript object converts to nothing.
    pending->result =
        result.metaType() == QMetaType::fromType<QJSValue>() ? result.value<QJSValue>().toVariant() : result;
    if (!sheetOpen()) emit sheetOpenChanged();
    emit pending->done();
}

void SheetHost::toast(const QString& message, ToastKind kind) { emit toastRequested(message, int(kind)); }

namespace {
QPointer<SheetHost>& rootHost() {
    static QPointer<SheetHost> host;
    return host;
}
}  // namespace

SheetHost* rootSheetHost() { return rootHost().data(); }
void setRootSheetHost(SheetHost* host) { rootHost() = host; }

}  // namespace fw

#include "sheet_host.moc"
