/*
 * Turns codes from the camera or a photo into a result sheet or a pushed route. check() and
 * request() settle the camera access, scannerPanel() maps it to what the view shows, and
 * surfaceReady() connects and starts the controller. Texts go through handleTask(), which sorts
 * them by target and asks the ScanGate whether to act; navigate() pauses the camera, waits for the
 * opened view and then releases the gate. The coroutines check a QPointer after their waits,
 * because the view can be destroyed meanwhile.
 */
#include "app/features/qr/presentation/scanner_view.h"

#include "app/core/images/photo_access.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/my_qr.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/core/widgets/feedback.h"
#include "app/features/qr/domain/qr_payload.h"
#include "app/features/qr/presentation/qr_result.h"
#include "framework/async/detach.h"
#include "framework/platform/app_clock.h"
#include "framework/platform/app_timer.h"
#include "framework/platform/photo_picker.h"

#include <QDebug>
#include <algorithm>

// ---- ScanGate

ScanGate::ScanGate(std::chrono::milliseconds window, std::function<fw::Instant()> clock)
    : window_(window), clock_(std::move(clock)) {}

// A clock passed to the constructor replaces the app's clock.
fw::Instant ScanGate::now() const { return clock_ ? clock_() : AppClock::now(); }

// A held gate refuses everything. Otherwise only the last key is refused, and only inside the
// window: with a window of 2000 ms, a key accepted at 1000 is refused at 2500 and accepted at
// 3000. A refusal does not move at_, so a code left before the camera passes again once per
// window, while a different key passes at once.
bool ScanGate::accept(const QString& key, bool hold) {
    if (holding_) return false;
    const fw::Instant t = now();
    if (key_ && *key_ == key && at_ && (t.millis() - at_->millis()) < window_.count()) return false;
    key_ = key;
    at_ = t;
    holding_ = hold;
    return true;
}

void ScanGate::release() {
    holding_ = false;
    // The window starts again from the release, so the code still before the camera does not
    // reopen what was just closed.
    at_ = now();
}

// Forgets the last key as well, so the next one passes even if it was accepted a moment ago.
void ScanGate::reset() {
    holding_ = false;
    key_.reset();
    at_.reset();
}

// ---- panels and frame

ScannerPanel scannerPanel(std::optional<CameraAccess> access, bool asked, bool cameraFailed) {
    using L = ScannerTexts;
    using P = ScannerPanel;
    const QString camera = Icon::text(Icon::Camera);
    if (!access) return {};
    // The order of the tests matters: a failed camera has to come before granted access, or its
    // message would give way to the camera view.
    if (cameraFailed)
        return {P::Kind::panel, Icon::text(Icon::CameraOutline), &L::cameraUnavailable, nullptr, P::Primary::none,
                nullptr};
    if (*access == CameraAccess::granted) return {P::Kind::camera};
    if (!asked)
        return {P::Kind::panel,      camera,         &L::cameraPermissionTitle, &L::cameraPermissionBody,
                P::Primary::request, &L::cameraAllow};
    // A plain denial can be asked again. Whatever status is left after this leads to the system
    // settings.
    if (*access == CameraAccess::denied)
        return {P::Kind::panel,      camera,         &L::cameraDeniedTitle, &L::cameraDeniedBody,
                P::Primary::request, &L::actionRetry};
    return {P::Kind::panel,           camera,          &L::cameraDeniedTitle, &L::cameraBlockedBody,
            P::Primary::openSettings, &L::openSettings};
}

// A square of 68% of the shorter side, kept between 160 and 300, centred across and at 44% of the
// height. An area of 400 by 800 gives a side of 272 at x 64 and y 216; one of 200 by 200 would
// give 136 and is raised to 160.
QRectF scanFrameRect(const QSizeF& area) {
    const qreal side = std::clamp(0.68 * std::min(area.width(), area.height()), 160.0, 300.0);
    return QRectF((area.width() - side) / 2, area.height() * 0.44 - side / 2, side, side);
}

QPainterPath scanDimPath(const QSizeF& area) {
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), area));
    QPainterPath frame;
    frame.addRoundedRect(scanFrameRect(area), 24, 24);
    return outside.subtracted(frame);
}

// Each mark runs 6 units straight, round the corner, and 6 units straight again. For a top left
// corner at (64, 216) it goes from (64, 246) to (64, 240), round to (88, 216) and on to (94, 216).
// The signs sx and sy point into the frame and mirror this for the other corners.
QPainterPath scanCornerMarks(const QRectF& frame) {
    QPainterPath marks;
    // Has to equal the corner radius in scanDimPath(), or the marks would leave the edge of the
    // clear area.
    const qreal r = 24;
    const struct {
        QPointF corner;
        int sx, sy;
    } corners[] = {
        {frame.topLeft(), 1, 1}, {frame.topRight(), -1, 1}, {frame.bottomLeft(), 1, -1}, {frame.bottomRight(), -1, -1}};
    for (const auto& c : corners) {
        const QPointF p = c.corner;
        marks.moveTo(p + QPointF(0, 30 * c.sy));
        marks.lineTo(p + QPointF(0, r * c.sy));
        // The frame's rounded corner: clockwise on screen where sx·sy is positive.
        const QPointF centre = p + QPointF(r * c.sx, r * c.sy);
        // Qt counts angles counter-clockwise from the right, so left corners start at 180 and
        // right ones at 0. That is where the line before ended; another start angle would add a
        // joining line.
        marks.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), c.sx > 0 ? 180 : 0,
                    c.sx * c.sy > 0 ? -90 : 90);
        marks.lineTo(p + QPointF(30 * c.sx, 0));
    }
    return marks;
}

QString svgPathData(const QPainterPath& path) {
    QString out;
    // QString::number() writes a decimal point in every locale, as path data needs.
    const auto num = [](qreal v) { return QString::number(v, 'f', 2); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: out += QStringLiteral("M%1 %2 ").arg(num(e.x), num(e.y)); break;
        case QPainterPath::LineToElement: out += QStringLiteral("L%1 %2 ").arg(num(e.x), num(e.y)); break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic curve as three elements: this one is the first control point, and
            // the next two hold the second control point and the end. The index then skips those
            // two.
            const auto c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            out += QStringLiteral("C%1 %2 %3 %4 %5 %6 ")
                       .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(end.x), num(end.y));
            i += 2;
            break;
        }
        default: break;
        }
    }
    return out.trimmed();
}

// ---- the view's state

ScannerViewState::ScannerViewState(QObject* parent) : L10nViewModel(parent), noticeTimer_(new fw::AppTimer(this)) {
    connect(this, &L10nViewModel::textsChanged, this, &ScannerViewState::changed);
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &fw::AppTimer::timeout, this, [this] {
        notice_.reset();
        emit changed();
    });
}

ScannerViewState::~ScannerViewState() {
    // The base destructor would break this connection only after the members of this class are
    // gone.
    disconnect(lifecycle_);
    noticeTimer_->stop();
}

void ScannerViewState::onContainerReady() {
    auto lifecycle = read(appLifecycleProvider);
    // The user may have changed the permission in the system settings while the app was away.
    lifecycle_ = connect(lifecycle.get(), &AppLifecycle::resumed, this,
                         [this] { fw::detach(check(), "[kivora.qr] camera access on resume"); });
    fw::detach(check(), "[kivora.qr] camera access");
}

QCoro::Task<void> ScannerViewState::check() {
    if (requesting_ || !container()) co_return;
    QPointer<ScannerViewState> alive = this;
    auto service = read(cameraPermissionProvider);
    const CameraAccess status = co_await service->status();
    // A request may have begun during the wait; its answer is newer than this status.
    if (!alive || alive->requesting_) co_return;
    alive->access_ = status;
    emit alive->changed();
    if (status == CameraAccess::granted) alive->ensureController();
    else if (!alive->asked_) co_await alive->request();
}

QCoro::Task<void> ScannerViewState::request() {
    if (requesting_ || !container()) co_return;
    requesting_ = true;
    QPointer<ScannerViewState> alive = this;
    auto service = read(cameraPermissionProvider);
    CameraAccess answer = CameraAccess::denied;
    try {
        answer = co_await service->request();
    } catch (...) {
        // Left set, the flag would make later calls of check() and request() return at once.
        // asked_ stays as it was, since no answer came.
        if (alive) alive->requesting_ = false;
        throw;
    }
    if (!alive) co_return;
    requesting_ = false;
    asked_ = true;
    access_ = answer;
    emit changed();
    if (answer == CameraAccess::granted) ensureController();
}

// Makes the controller on first need and connects it only then. Callers must expect null, without
// a container or when the factory gives none; the next call tries again.
ScannerController* ScannerViewState::ensureController() {
    if (!controller_ && container()) {
        controller_ = read(scannerControllerFactoryProvider)();
        if (controller_) {
            connect(controller_.get(), &ScannerController::detected, this, &ScannerViewState::onDetect);
            connect(controller_.get(), &ScannerController::failed, this, &ScannerViewState::cameraFailed);
            connect(controller_.get(), &ScannerController::torchChanged, this, &ScannerViewState::changed);
        }
        emit changed();
    }
    return controller_.get();
}

ScannerPanel ScannerViewState::panel() const { return scannerPanel(access_, asked_, cameraFailed_); }

ScannerViewState::Shows ScannerViewState::shows() const {
    switch (panel().kind) {
    case ScannerPanel::Kind::camera: return Shows::Camera;
    case ScannerPanel::Kind::panel: return Shows::Panel;
    default: return Shows::Empty;
    }
}
QString ScannerViewState::panelGlyph() const { return panel().glyph; }
QString ScannerViewState::panelTitle() const {
    const auto p = panel();
    // The panel holds pointers to text methods, not strings, so the text is looked up in the
    // current catalog on each read. A null pointer gives an empty text.
    return p.title ? (ScannerTexts(l10n()).*p.title)() : QString();
}
QString ScannerViewState::panelBody() const {
    const auto p = panel();
    return p.body ? (ScannerTexts(l10n()).*p.body)() : QString();
}
QString ScannerViewState::panelPrimary() const {
    const auto p = panel();
    return p.primaryLabel ? (ScannerTexts(l10n()).*p.primaryLabel)() : QString();
}
bool ScannerViewState::torchAvailable() const { return controller_ && controller_->torchAvailable(); }
bool ScannerViewState::torchOn() const { return controller_ && controller_->torchOn(); }
QString ScannerViewState::surface() const { return container() ? read(scannerSurfaceProvider) : QString(); }

QCoro::QmlTask ScannerViewState::primary() {
    switch (panel().primary) {
    case ScannerPanel::Primary::request: return request();
    case ScannerPanel::Primary::openSettings:
        // The service is a parameter, not a capture: parameters live in the coroutine, while
        // captures would end with the temporary lambda.
        return [](std::shared_ptr<CameraPermissionService> s) -> QCoro::Task<void> {
            co_await s->openSettings();
        }(read(cameraPermissionProvider));
    default: return []() -> QCoro::Task<void> { co_return; }();
    }
}

void ScannerViewState::toggleTorch() {
    if (controller_) controller_->toggleTorch();
    emit changed();
}

void ScannerViewState::surfaceReady(QObject* videoSink) {
    if (ScannerController* c = ensureController()) {
        c->setVideoSink(videoSink);
        fw::detach(c->start(), "[kivora.qr] camera start");
    }
}

// The flag puts the failure panel before the camera and keeps navigate() from starting the camera
// again.
void ScannerViewState::cameraFailed() {
    if (cameraFailed_) return;
    cameraFailed_ = true;
    emit changed();
}

// Only the first text that is not empty counts when several codes are seen at once.
void ScannerViewState::onDetect(const QStringList& texts) {
    for (const QString& text : texts)
        if (!text.isEmpty()) {
            fw::detach(handleTask(text), "[kivora.qr] scanned code");
            return;
        }
}

void ScannerViewState::notify(const QString& text) {
    playHaptic(this, fw::HapticKind::heavy);
    // Restarting the timer gives a second notice its full time instead of the rest of the first
    // one's.
    noticeTimer_->stop();
    notice_ = text;
    emit changed();
    noticeTimer_->start(kNoticeMs);
}

QCoro::QmlTask ScannerViewState::handle(const QString& text) { return handleTask(text); }

QCoro::Task<void> ScannerViewState::handleTask(QString text) {
    if (!container()) co_return;
    const auto target = parseQrTarget(text);
    if (!target) {
        // The prefix keeps these keys apart from real tokens. Nothing is held, so scanning goes on
        // behind the notice.
        if (gate_.accept(QStringLiteral("invalid:") + text, false)) notify(l10n().receiptsTexts().scanNotKivora());
        co_return;
    }
    if (const auto* person = std::get_if<PersonQr>(&*target)) {
        const auto mine = read(myQrProvider);
        // The own code is recognised only once it has loaded; before that it is treated like
        // another person's.
        if (mine.hasValue() && mine.value().qrToken == person->token) {
            if (gate_.accept(QStringLiteral("own:") + person->token, false))
                notify(l10n().invitationsTexts().scanOwnCode());
            co_return;
        }
        if (gate_.accept(person->token)) co_await navigate(QString(), true, person->token);
        co_return;
    }
    // A person has been dealt with above, yet visit() needs this to compile for that type too; the
    // last branch covers it.
    const QString key = std::visit(
        [](const auto& t) -> QString {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, InviteQr>) return t.code;
            else if constexpr (std::is_same_v<T, DebtReferenceQr>) return t.reference;
            else return t.token;
        },
        *target);
    if (gate_.accept(key)) co_await navigate(location(*target), false, QString());
}

QCoro::Task<void> ScannerViewState::navigate(QString location, bool sheet, QString token) {
    QPointer<ScannerViewState> alive = this;
    playHaptic(this, fw::HapticKind::medium);
    if (controller_) co_await controller_->pause();
    if (!alive || !alive->container()) co_return;
    if (sheet) {
        co_await showQrResultSheet(alive, token);
    } else {
        auto router = alive->read(routerProvider);
        co_await router->router().pushForResult(location);
    }
    if (!alive) co_return;
    // Reached once the sheet has closed or the push has given its result, so codes are accepted
    // again before the camera restarts.
    alive->gate_.release();
    if (alive->access_ == CameraAccess::granted && alive->controller_ && !alive->cameraFailed_)
        co_await alive->controller_->start();
}

QCoro::QmlTask ScannerViewState::fromPhoto() { return fromPhotoTask(); }

QCoro::Task<void> ScannerViewState::fromPhotoTask() {
    if (!container()) co_return;
    QPointer<ScannerViewState> alive = this;
    auto picker = read(fw::photoPickerProvider);
    QStringList picked;
    // Kept for later because a coroutine may not await inside a catch handler, and the access
    // sheet below is awaited.
    std::exception_ptr error;
    try {
        picked = co_await picker->pick(false, 1, QStringLiteral("Images (*.jpg *.jpeg *.png *.webp *.bmp)"));
    } catch (...) { error = std::current_exception(); }
    if (!alive) co_return;
    if (error) {
        if (isPhotoAccessOff(error)) co_await showPhotoAccessOffSheet(alive, error);
        else alive->notify(alive->l10n().frameTexts().photoPickFailed());
        co_return;
    }
    // Closing the picker without a choice is no failure and gives no notice.
    if (picked.isEmpty()) co_return;
    ScannerController* controller = alive->ensureController();
    QStringList texts;
    // The photo is read by the same controller as the camera. Without one the list stays empty and
    // ends in the notice for no code found.
    if (controller) texts = co_await controller->analyzeImage(picked.first());
    if (!alive) co_return;
    const auto first = std::find_if(texts.begin(), texts.end(), [](const QString& t) { return !t.isEmpty(); });
    if (first == texts.end()) {
        alive->notify(alive->l10n().invitationsTexts().scanNoCodeInPhoto());
        co_return;
    }
    // A chosen photo is a deliberate act, so its code must pass even if the camera has just read
    // the same one.
    alive->gate_.reset();
    co_await alive->handleTask(*first);
}
