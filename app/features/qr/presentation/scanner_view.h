#pragma once
// The scanner: the camera view under a frame with its hint, notices and glass buttons, or a panel when the camera
// may not or cannot be used; every panel also reads a code from a photo. A scanned text is only ever parsed: a
// person opens the result sheet, a payment, invite or debt code its screen, anything else a notice. The gate keeps
// one code from acting twice within 3 s and holds while its page is open.
#include <QQuickItem>

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/qr/application/camera_access.h"
#include "framework/platform/instant.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace fw {
class AppTimer;
}
class AppLifecycle;

class ScanGate {
public:
    explicit ScanGate(std::chrono::milliseconds window = std::chrono::seconds(3),
                      std::function<fw::Instant()> clock = {});
    // True when the key may be acted on, and then remembered (holding when hold).
    bool accept(const QString& key, bool hold = true);
    void release();
    void reset();
    bool holding() const { return holding_; }

private:
    fw::Instant now() const;

    std::chrono::milliseconds window_;
    std::function<fw::Instant()> clock_;
    std::optional<QString> key_;
    std::optional<fw::Instant> at_;
    bool holding_ = false;
};

// The lists a scanner panel's texts come from: a member of either converts to a Text.
struct ScannerTexts : L10nInvitationsTexts, L10nFrameTexts {
    explicit ScannerTexts(const AppLocalizations& c) : L10nInvitationsTexts(c), L10nFrameTexts(c) {}
};

// What the scanner area shows; a panel's texts are catalog members.
struct ScannerPanel {
    enum class Kind { empty, camera, panel };
    enum class Primary { none, request, openSettings };
    using Text = QString (ScannerTexts::*)() const;
    Kind kind = Kind::empty;
    QString glyph;
    Text title = nullptr;
    Text body = nullptr;
    Primary primary = Primary::none;
    Text primaryLabel = nullptr;
    bool operator==(const ScannerPanel&) const = default;
};
ScannerPanel scannerPanel(std::optional<CameraAccess> access, bool asked, bool cameraFailed);

// The frame: a square of 0.68 of the shorter side, 160..300, centred across, its centre at 44 % down.
QRectF scanFrameRect(const QSizeF& area);
// The area outside the frame's rounded square (radius 24), filled black at 55 %.
QPainterPath scanDimPath(const QSizeF& area);
// The four corner marks along the frame's rounded corners, each running on 6 straight along both sides.
QPainterPath scanCornerMarks(const QRectF& frame);

// A path as SVG path data, for Qt Quick Shapes.
QString svgPathData(const QPainterPath& path);

// The frame's geometry for the view's shapes.
class ScanGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QRectF frame(qreal width, qreal height) const { return scanFrameRect({width, height}); }
    Q_INVOKABLE QString dimPath(qreal width, qreal height) const { return svgPathData(scanDimPath({width, height})); }
    Q_INVOKABLE QString marksPath(qreal width, qreal height) const {
        return svgPathData(scanCornerMarks(scanFrameRect({width, height})));
    }
};

class ScannerViewState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Shows shows READ shows NOTIFY changed FINAL)
    Q_PROPERTY(QString panelGlyph READ panelGlyph NOTIFY changed FINAL)
    Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString panelBody READ panelBody NOTIFY changed FINAL)
    Q_PROPERTY(QString panelPrimary READ panelPrimary NOTIFY changed FINAL)
    Q_PROPERTY(QString notice READ notice NOTIFY changed FINAL)
    Q_PROPERTY(bool torchAvailable READ torchAvailable NOTIFY changed FINAL)
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed FINAL)
    Q_PROPERTY(QString surface READ surface CONSTANT FINAL)
    Q_PROPERTY(ScannerController* controller READ controller NOTIFY changed FINAL)
public:
    enum class Shows { Empty, Camera, Panel };
    Q_ENUM(Shows)
    static constexpr int kNoticeMs = 2600;

    explicit ScannerViewState(QObject* parent = nullptr);
    ~ScannerViewState() override;

    Shows shows() const;
    QString panelGlyph() const;
    QString panelTitle() const;
    QString panelBody() const;
    QString panelPrimary() const;
    QString notice() const { return notice_.value_or(QString()); }
    bool torchAvailable() const;
    bool torchOn() const;
    QString surface() const;
    ScannerController* controller() const { return controller_.get(); }
    ScanGate& gate() { return gate_; }

    // The panel's primary button, by the panel.
    Q_INVOKABLE QCoro::QmlTask primary();
    Q_INVOKABLE void toggleTorch();
    Q_INVOKABLE QCoro::QmlTask fromPhoto();
    // The surface reports its video sink, and a camera that cannot start.
    Q_INVOKABLE void surfaceReady(QObject* videoSink);
    Q_INVOKABLE void cameraFailed();

    // What the camera or a photo read; done once its page or sheet is closed.
    Q_INVOKABLE QCoro::QmlTask handle(const QString& text);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> handleTask(QString text);
    QCoro::Task<void> check();
    QCoro::Task<void> request();
    ScannerController* ensureController();
    void onDetect(const QStringList& texts);
    void notify(const QString& text);
    QCoro::Task<void> navigate(QString location, bool sheet, QString token);
    QCoro::Task<void> fromPhotoTask();
    ScannerPanel panel() const;

    ScanGate gate_;
    std::optional<CameraAccess> access_;
    bool asked_ = false;
    bool requesting_ = false;
    bool cameraFailed_ = false;
    std::unique_ptr<ScannerController> controller_;
    std::optional<QString> notice_;
    fw::AppTimer* noticeTimer_ = nullptr;
    QMetaObject::Connection lifecycle_;
};
