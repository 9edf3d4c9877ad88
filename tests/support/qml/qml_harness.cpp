#include "tests/support/qml/qml_harness.h"

#include "app/core/images/network_images.h"
#include "app/core/startup/fonts.h"
#include "framework/platform/app_folders.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDirIterator>
#include <QQmlComponent>
#include <QTest>

namespace qml_support {
namespace {
QStringList* activeWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

// Qt Quick's animations on a clock of the harness instead of the wall clock: what a test or a picture sees then
// does not depend on the machine's speed or load. Shared by the harnesses alive at the same time.
class ManualAnimationDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return elapsed_; }
    void step(std::chrono::milliseconds by) {
        if (!isRunning()) return;
        elapsed_ += by.count();
        advance();
    }

protected:
    void start() override {
        elapsed_ = 0;  // the animation timer counts from the driver's start
        QAnimationDriver::start();
    }

private:
    qint64 elapsed_ = 0;
};
ManualAnimationDriver* animationDriver = nullptr;
int harnessCount = 0;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // QML diagnostics arrive as warnings carrying a qrc/file location or from the qml categories.
    bool fromQml = QByteArray(context.category ? context.category : "").startsWith("qt.qml") ||
                   message.contains(QStringLiteral("qrc:/")) || message.contains(QStringLiteral(".qml"));
    if (activeWarnings && type >= QtWarningMsg && fromQml) activeWarnings->append(message);
    if (previousHandler) previousHandler(type, context, message);
}
}  // namespace

QmlHarness::QmlHarness(QSize size)
    : engine_(std::make_unique<QQmlEngine>()), window_(std::make_unique<QQuickWindow>()) {
    loadBundledFonts();
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine_->setOutputWarningsToStandardError(false);
    // Pictures load through the app's own loader, with its cache in the test scratch or the user's cache folder.
    engine_->addImageProvider(QString::fromLatin1(NetworkImageProvider::kId),
                              new NetworkImageProvider(std::make_shared<NetworkImages>(fw::AppFolders::cache())));
    QObject::connect(engine_.get(), &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
        for (const auto& e : errors) warnings_.append(e.toString());
    });
    activeWarnings = &warnings_;
    // One handler for all harnesses alive at once: a second install would chain the handler to itself.
    if (harnessCount++ == 0) {
        // A frame asked for is drawn by the next settle() round, as a running window draws it: what happens after
        // a frame (a picture taken of a page) is then done when settle() returns, not when a 16 ms timer fires.
        if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME")) qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
        previousHandler = qInstallMessageHandler(handler);
        animationDriver = new ManualAnimationDriver;
        animationDriver->install();
    }
    window_->resize(size);
    window_->show();
}

QmlHarness::~QmlHarness() {
    delete root_;
    root_ = nullptr;
    // As the client's exit does: released delegates wait for a deferred delete under the application, which
    // would otherwise run them in its own destructor, after the GUI has gone.
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (activeWarnings == &warnings_) activeWarnings = nullptr;
    if (--harnessCount == 0) {
        qInstallMessageHandler(previousHandler);
        animationDriver->uninstall();
        delete animationDriver;
        animationDriver = nullptr;
    }
}

QQuickItem* QmlHarness::load(const QUrl& url, const QVariantMap& properties) {
    delete root_;
    root_ = nullptr;
    QQmlComponent component(engine_.get(), url);
    if (component.isError()) {
        for (const auto& e : component.errors()) warnings_.append(e.toString());
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(properties);
    if (!object) {
        for (const auto& e : component.errors()) warnings_.append(e.toString());
        return nullptr;
    }
    root_ = qobject_cast<QQuickItem*>(object);
    if (!root_) {
        warnings_.append(url.toString() + QStringLiteral(": root is not an item"));
        delete object;
        return nullptr;
    }
    root_->setParentItem(window_->contentItem());
    root_->setSize(window_->size());
    QObject::connect(window_.get(), &QQuickWindow::widthChanged, root_, [this](int w) { root_->setWidth(w); });
    QObject::connect(window_.get(), &QQuickWindow::heightChanged, root_, [this](int h) { root_->setHeight(h); });
    return root_;
}

bool QmlHarness::compiles(const QUrl& url) {
    QQmlComponent component(engine_.get(), url);
    for (const auto& e : component.errors()) warnings_.append(e.toString());
    return !component.isError();
}

QQuickItem* findItem(QQuickItem* from, const QString& objectName) {
    if (!from) return nullptr;
    if (from->objectName() == objectName) return from;
    for (QQuickItem* child : from->childItems())
        if (auto* hit = findItem(child, objectName)) return hit;
    return nullptr;
}

QQuickItem* findVisibleItem(QQuickItem* from, const QString& objectName) {
    if (!from || !from->isVisible()) return nullptr;
    if (from->objectName() == objectName) return from;
    for (QQuickItem* child : from->childItems())
        if (auto* hit = findVisibleItem(child, objectName)) return hit;
    return nullptr;
}

QList<QQuickItem*> findItems(QQuickItem* from, const QString& objectName) {
    QList<QQuickItem*> found;
    if (!from) return found;
    if (from->objectName() == objectName) found.append(from);
    for (QQuickItem* child : from->childItems()) found += findItems(child, objectName);
    return found;
}

QList<QQuickItem*> findItems(QQuickItem* from, const std::function<bool(QQuickItem*)>& match) {
    QList<QQuickItem*> found;
    if (!from) return found;
    if (match(from)) found.append(from);
    for (QQuickItem* child : from->childItems()) found += findItems(child, match);
    return found;
}

QList<QQuickItem*> findVisibleItems(QQuickItem* from, const QString& objectName) {
    // isVisible() is the effective visibility: an item under a hidden parent is not shown either.
    return findItems(from, [&](QQuickItem* item) { return item->isVisible() && item->objectName() == objectName; });
}

QList<QQuickItem*> findShownItems(QQuickItem* from, const std::function<bool(QQuickItem*)>& match) {
    QList<QQuickItem*> found;
    if (!from || !from->isVisible() || from->opacity() <= 0) return found;
    if (match(from)) found.append(from);
    for (QQuickItem* child : from->childItems()) found += findShownItems(child, match);
    return found;
}

QQuickItem* QmlHarness::find(const QString& objectName) const {
    if (!root_) return nullptr;
    if (root_->objectName() == objectName) return root_;
    return root_->findChild<QQuickItem*>(objectName);
}

void QmlHarness::click(QQuickItem* item, Qt::MouseButton button) {
    QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window_.get(), button, Qt::NoModifier, centre.toPoint());
}

void QmlHarness::key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window_.get(), Qt::Key(key), modifiers);
}

void QmlHarness::keySettled(int key, Qt::KeyboardModifiers modifiers) {
    this->key(key, modifiers);
    settle();
}

QString QmlHarness::focusedObjectName() const {
    QQuickItem* item = window_->activeFocusItem();
    return item ? item->objectName() : QString();
}

void QmlHarness::resize(QSize size) {
    window_->resize(size);
    settle();
}

void QmlHarness::settle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        advanceAnimations(std::chrono::milliseconds(100));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QmlHarness::advanceAnimations(std::chrono::milliseconds by) {
    if (animationDriver) animationDriver->step(by);
}

bool QmlHarness::waitForImages(int timeoutMs) {
    constexpr int kLoading = 2;  // QQuickImageBase::Loading
    std::function<bool(QQuickItem*)> loading = [&](QQuickItem* item) {
        if (item->inherits("QQuickImageBase") && item->property("status").toInt() == kLoading) return true;
        for (QQuickItem* child : item->childItems())
            if (loading(child)) return true;
        return false;
    };
    return QTest::qWaitFor([&] { return !loading(window_->contentItem()); }, timeoutMs);
}

QImage QmlHarness::grab() {
    settle();
    return window_->grabWindow();
}

QList<QUrl> QmlHarness::allQmlFiles() {
    QList<QUrl> files;
    QDirIterator it(QStringLiteral(":/qt/qml/Kivora"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QUrl(QStringLiteral("qrc") + it.next()));
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace qml_support
