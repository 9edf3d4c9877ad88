#include "app/core/images/qml/crop_screen_model.h"

#include "app/core/images/crop_edit.h"
#include "app/core/images/crop_source.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"

#include <QQmlEngine>
#include <array>
#include <cmath>

namespace {
struct Preset {
    std::optional<double> ratio;
    const char* figure;  // the ratio as figures, or none for a named chip
};
// "Free", "Original", "Square", then the figures.
const std::array<Preset, 6> kPresets{
    {{std::nullopt, nullptr}, {0.0, nullptr}, {1.0, nullptr}, {4.0 / 3, "4:3"}, {3.0 / 4, "3:4"}, {16.0 / 9, "16:9"}}};
constexpr int kSettleMs = 400;
}  // namespace

CropScreenModel::CropScreenModel(QObject* parent) : L10nViewModel(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &fw::AppTimer::timeout, this, [this] {
        geometry_.settle();
        changed();
    });
    connect(this, &L10nViewModel::textsChanged, this, &CropScreenModel::presetsChanged);
}

void CropScreenModel::componentComplete() {
    L10nViewModel::componentComplete();
    // The editor's photos come from their own image provider, installed once on the engine that shows them.
    if (QQmlEngine* engine = qmlEngine(this))
        if (!engine->imageProvider(QString::fromLatin1(CropSources::kProviderId)))
            engine->addImageProvider(QString::fromLatin1(CropSources::kProviderId), new CropSourceProvider);
    complete_ = true;
    emit sourceChanged();
}

void CropScreenModel::setSource(const QString& key) {
    if (key == source_) return;
    source_ = key;
    emit sourceChanged();
}

void CropScreenModel::setCircle(bool circle) {
    if (circle == circle_) return;
    circle_ = circle;
    ratio_ = circle ? std::optional<double>(1.0) : std::nullopt;
    geometry_.setFixedRatio(ratio_);
    emit shapeChanged();
    emit presetsChanged();
    changed();
}

void CropScreenModel::setIndex(int index) {
    if (index == index_) return;
    index_ = index;
    emit textsChanged();
}

void CropScreenModel::setTotal(int total) {
    if (total == total_) return;
    total_ = total;
    emit textsChanged();
}

QUrl CropScreenModel::imageUrl() const {
    return complete_ && !source_.isEmpty() ? CropSources::imageUrl(source_) : QUrl();
}

QString CropScreenModel::title() const { return l10n().frameTexts().cropTitle(); }
QString CropScreenModel::progress() const {
    return total_ > 1 ? l10n().frameTexts().cropProgress(index_, total_) : QString();
}
QString CropScreenModel::closeLabel() const { return l10n().frameTexts().actionClose(); }
QString CropScreenModel::rotateLabel() const { return l10n().frameTexts().cropRotate(); }
QString CropScreenModel::skipLabel() const { return l10n().frameTexts().cropSkip(); }
QString CropScreenModel::doneLabel() const { return l10n().frameTexts().cropDone(); }

QVariantList CropScreenModel::presets() const {
    QVariantList list;
    if (circle_) return list;
    const AppLocalizations& t = l10n();
    for (size_t i = 0; i < kPresets.size(); ++i) {
        const Preset& p = kPresets[i];
        const QString label = p.figure ? isolateLtr(shaped(QString::fromLatin1(p.figure)))
                              : i == 0 ? t.frameTexts().cropFree()
                              : i == 1 ? t.frameTexts().cropOriginal()
                                       : t.frameTexts().cropSquare();
        list << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("selected"), p.ratio == ratio_}};
    }
    return list;
}

QRectF CropScreenModel::photo() const {
    if (!geometry_.hasFrame()) return {};
    const QSizeF size = geometry_.imageSize() * geometry_.scale();
    const QPointF centre = geometry_.imageRect().center();
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

void CropScreenModel::changed() { emit geometryChanged(); }

void CropScreenModel::setViewSize(double width, double height) {
    geometry_.setViewSize(QSizeF(std::max(0.0, width), std::max(0.0, height)));
    changed();
}

void CropScreenModel::setImageShown(bool shown) {
    const QSize size = shown ? CropSources::uprightSize(CropSources::bytes(source_)) : QSize();
    geometry_.setImageSize(QSizeF(size));
    geometry_.setFixedRatio(ratio_);
    changed();
}

void CropScreenModel::beginInteraction() {
    settle_.stop();
    if (pressed_) return;
    pressed_ = true;
    emit pressedChanged();
}

void CropScreenModel::endInteraction() {
    if (pressed_) {
        pressed_ = false;
        emit pressedChanged();
    }
    settle_.start();
}

void CropScreenModel::pan(double dx, double dy) {
    geometry_.panBy(QPointF(dx, dy));
    changed();
}

void CropScreenModel::zoom(double factor, double x, double y) {
    geometry_.zoomBy(factor, QPointF(x, y));
    changed();
}

void CropScreenModel::moveCorner(int corner, double x, double y) {
    if (corner < 0 || corner > 3) return;
    geometry_.moveCornerTo(CropCorner(corner), QPointF(x, y));
    changed();
}

void CropScreenModel::rotate() {
    settle_.stop();
    geometry_.rotate();
    changed();
}

void CropScreenModel::choosePreset(int index) {
    if (circle_ || index < 0 || index >= int(kPresets.size())) return;
    ratio_ = kPresets[size_t(index)].ratio;
    geometry_.setFixedRatio(ratio_);
    emit presetsChanged();
    changed();
}

void CropScreenModel::crop() {
    const std::optional<QRectF> rect = geometry_.frameInImagePixels();
    if (!rect) {
        Toast::error(this, l10n().frameTexts().cropFailed());
        return;
    }
    emit leave(cropOutcomeToVariant(CropCropped{CropEdit{*rect, geometry_.rotation(), false}}));
}

void CropScreenModel::skip() {
    if (circle_) return;
    emit leave(cropOutcomeToVariant(CropSkipped{}));
}
