/*
 * Finds the engine's entry function in the library and wraps the engine it makes in a controller,
 * which passes calls down and turns the engine's callbacks into signals. A failed load still gives
 * a controller, only without an engine: each method checks for that, so callers get a start that
 * signals failed rather than a null pointer.
 */
#include "app/features/qr/application/scanner_loader.h"

#include "app/features/qr/application/scanner_engine.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QHash>
#include <QLibrary>
#include <QPointer>

namespace {

// The library stays loaded for the rest of the run once its entry is found.
ScannerEngineEntry engineEntry(const QString& path) {
    // Filled on success only, so after a failed load the next controller tries the library again.
    static QHash<QString, ScannerEngineEntry> loaded;
    if (auto entry = loaded.value(path)) return entry;
    // Destroying a QLibrary does not unload its file, which is why the entry stays valid after
    // this local is gone.
    QLibrary library(path);
    auto entry = reinterpret_cast<ScannerEngineEntry>(library.resolve(kScannerEngineEntry));
    if (!entry) {
        qDebug().noquote() << "[kivora.qr] the scanner library cannot be loaded:" << library.errorString();
        return nullptr;
    }
    loaded.insert(path, entry);
    return entry;
}

class LibraryScanner : public ScannerController {
public:
    explicit LibraryScanner(std::unique_ptr<ScannerEngine> engine) : engine_(std::move(engine)) {
        if (!engine_) return;
        // The callbacks hold a guarded pointer, so one that arrives after the controller is
        // destroyed does nothing.
        QPointer<LibraryScanner> self = this;
        engine_->setCallbacks({[self](const QStringList& texts) {
                                   if (self) emit self->detected(texts);
                               },
                               [self] {
                                   if (self) emit self->failed();
                               },
                               [self] {
                                   if (self) emit self->torchChanged();
                               }});
    }
    QCoro::Task<void> start() override {
        if (engine_) engine_->start();
        else emit failed();
        co_return;
    }
    QCoro::Task<void> stop() override {
        if (engine_) engine_->stop();
        co_return;
    }
    QCoro::Task<void> pause() override {
        if (engine_) engine_->pause();
        co_return;
    }
    QCoro::Task<QStringList> analyzeImage(QString path) override {
        if (!engine_) co_return QStringList();
        co_return co_await engine_->analyzeImage(path);
    }
    bool torchAvailable() const override { return engine_ && engine_->torchAvailable(); }
    bool torchOn() const override { return engine_ && engine_->torchOn(); }
    void toggleTorch() override {
        if (engine_) engine_->toggleTorch();
    }
    void setVideoSink(QObject* sink) override {
        if (engine_) engine_->setVideoSink(sink);
    }

private:
    std::unique_ptr<ScannerEngine> engine_;
};

}  // namespace

std::unique_ptr<ScannerController> makeScannerController(const QString& libraryPath) {
    // The default has no prefix or suffix, as in "<app dir>/kivora_scanner"; QLibrary tries the
    // platform's own forms of the name.
    const QString path = libraryPath.isEmpty()
                             ? QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kScannerLibrary)
                             : libraryPath;
    const ScannerEngineEntry entry = engineEntry(path);
    // The entry returns a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    return std::make_unique<LibraryScanner>(std::unique_ptr<ScannerEngine>(entry ? entry() : nullptr));
}

std::unique_ptr<ScannerController> loadScannerController() { return makeScannerController({}); }
