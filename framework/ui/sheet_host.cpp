#include "framework/ui/sheet_host.h"

#include <QCoroSignal>

namespace fw {

struct SheetHost::Pending : QObject {
    Q_OBJECT
public:
    QVariant result;
signals:
    void done();
};

QCoro::Task<QVariant> SheetHost::open(QUrl component, QVariantMap properties) {
    const int id = nextId_++;
    auto pending = std::make_shared<Pending>();
    pending_[id] = pending;
    emit openRequested(id, component, properties);
    if (pending_.count(id)) co_await qCoro(pending.get(), &Pending::done);
    co_return pending->result;
}

void SheetHost::finish(int id, const QVariant& result) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    auto pending = it->second;
    pending_.erase(it);
    pending->result = result;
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
