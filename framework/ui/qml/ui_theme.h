#pragma once
// The few colours the hosts and placeholders draw with. The root app feeds them from its own theme through
// `colors` (a map from these property names to colours) and sets `dark`; a colour the map does not name keeps its
// built-in light or dark default, so framework QML loaded on its own still draws. `textScale` is the clamped
// platform text scale that text may multiply its size by (1 unless the root app sets it).
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class UiTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY colorsChanged)
    Q_PROPERTY(QVariantMap colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor success READ success NOTIFY colorsChanged)
    Q_PROPERTY(QColor danger READ danger NOTIFY colorsChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
public:
    using QObject::QObject;
    bool dark() const { return dark_; }
    void setDark(bool d) {
        if (d == dark_) return;
        dark_ = d;
        emit colorsChanged();
    }
    QVariantMap colors() const { return colors_; }
    void setColors(const QVariantMap& colors) {
        if (colors == colors_) return;
        colors_ = colors;
        emit colorsChanged();
    }
    double textScale() const { return textScale_; }
    void setTextScale(double scale) {
        if (scale == textScale_) return;
        textScale_ = scale;
        emit textScaleChanged();
    }

    QColor background() const { return pick("background", "#FDFCFF", "#111418"); }
    QColor surfaceContainerHigh() const { return pick("surfaceContainerHigh", "#ECEEF2", "#282A2D"); }
    QColor primary() const { return pick("primary", "#0061A4", "#9ECAFF"); }
    QColor primaryContainer() const { return pick("primaryContainer", "#D1E4FF", "#00497D"); }
    QColor onSurface() const { return pick("onSurface", "#1A1C1E", "#E2E2E6"); }
    QColor onSurfaceVariant() const { return pick("onSurfaceVariant", "#43474E", "#C3C7CF"); }
    QColor inverseSurface() const { return pick("inverseSurface", "#2F3033", "#E2E2E6"); }
    QColor onInverseSurface() const { return pick("onInverseSurface", "#F1F0F4", "#2F3033"); }
    // Icon colours on the inverse surface (toasts): light on the light theme's dark toast, and the reverse.
    QColor success() const { return pick("success", "#6DD58C", "#1E8E3E"); }
    QColor danger() const { return pick("danger", "#FF8A80", "#D93025"); }
    QString fontFamily() const { return QStringLiteral("Rabar, Vazirmatn"); }
    QString iconFamily() const { return QStringLiteral("Material Design Icons"); }

signals:
    void colorsChanged();
    void textScaleChanged();

private:
    QColor pick(const char* name, const char* light, const char* dark) const {
        const QVariant v = colors_.value(QLatin1String(name));
        if (v.isValid()) {
            const QColor c = v.value<QColor>();
            if (c.isValid()) return c;
        }
        return QColor(QLatin1String(dark_ ? dark : light));
    }
    bool dark_ = false;
    QVariantMap colors_;
    double textScale_ = 1.0;
};
