#pragma once
// The few colours the hosts and placeholders draw with. The root app feeds them from its own theme through
// `colors` (a UiColors value) and sets `dark`; a colour it leaves unset (invalid) keeps its built-in light or dark
// default, so framework QML loaded on its own still draws. `textScale` is the clamped
// platform text scale that text may multiply its size by (1 unless the root app sets it). `font` is the app's
// body text font; `fontFamily` is the one family of it that is installed, as a QML font.family needs a single
// name (the application's font until the root app sets one).
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct UiColors {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor background MEMBER background FINAL)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh FINAL)
    Q_PROPERTY(QColor bottomSheetBackground MEMBER bottomSheetBackground FINAL)
    Q_PROPERTY(QColor bottomSheetHandle MEMBER bottomSheetHandle FINAL)
    Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground FINAL)
    Q_PROPERTY(QColor primary MEMBER primary FINAL)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer FINAL)
    Q_PROPERTY(QColor onSurface MEMBER onSurface FINAL)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant FINAL)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface FINAL)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface FINAL)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary FINAL)
    Q_PROPERTY(QColor success MEMBER success FINAL)
    Q_PROPERTY(QColor danger MEMBER danger FINAL)
public:
    QColor background, surfaceContainerHigh, bottomSheetBackground, bottomSheetHandle, dialogBackground, primary,
        primaryContainer, onSurface, onSurfaceVariant, inverseSurface, onInverseSurface, inversePrimary, success,
        danger;
    bool operator==(const UiColors&) const = default;
};

class UiTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY colorsChanged FINAL)
    Q_PROPERTY(UiColors colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor bottomSheetBackground READ bottomSheetBackground NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor bottomSheetHandle READ bottomSheetHandle NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor dialogBackground READ dialogBackground NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor success READ success NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor danger READ danger NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged FINAL)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontChanged FINAL)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT FINAL)
public:
    explicit UiTheme(QObject* parent = nullptr) : QObject(parent) {
        // Application fonts added later can change which family is installed.
        if (qGuiApp) connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] { family_.reset(); });
    }
    bool dark() const { return dark_; }
    void setDark(bool d) {
        if (d == dark_) return;
        dark_ = d;
        emit colorsChanged();
    }
    UiColors colors() const { return colors_; }
    void setColors(const UiColors& colors) {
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

    QFont font() const { return font_ ? *font_ : QGuiApplication::font(); }
    void setFont(const QFont& f) {
        if (font_ && *font_ == f) return;
        font_ = f;
        family_.reset();
        emit fontChanged();
    }
    // The root app's font's family is kept until the font or the font database changes: every text binding reads
    // it, and each look-up asks fontconfig.
    QString fontFamily() const {
        if (!font_) return installedFamily();
        if (!family_) family_ = installedFamily();
        return *family_;
    }

    QColor background() const { return pick(colors_.background, "#FDFCFF", "#111418"); }
    QColor surfaceContainerHigh() const { return pick(colors_.surfaceContainerHigh, "#ECEEF2", "#282A2D"); }
    // Sheets and dialogs are raised: white in the light theme.
    QColor bottomSheetBackground() const { return pick(colors_.bottomSheetBackground, "#FFFFFF", "#27272A"); }
    QColor bottomSheetHandle() const { return pick(colors_.bottomSheetHandle, "#6673777F", "#668D9199"); }
    QColor dialogBackground() const { return pick(colors_.dialogBackground, "#FFFFFF", "#27272A"); }
    QColor primary() const { return pick(colors_.primary, "#0061A4", "#9ECAFF"); }
    QColor primaryContainer() const { return pick(colors_.primaryContainer, "#D1E4FF", "#00497D"); }
    QColor onSurface() const { return pick(colors_.onSurface, "#1A1C1E", "#E2E2E6"); }
    QColor onSurfaceVariant() const { return pick(colors_.onSurfaceVariant, "#43474E", "#C3C7CF"); }
    QColor inverseSurface() const { return pick(colors_.inverseSurface, "#2F3033", "#E2E2E6"); }
    QColor onInverseSurface() const { return pick(colors_.onInverseSurface, "#F1F0F4", "#2F3033"); }
    QColor inversePrimary() const { return pick(colors_.inversePrimary, "#9ECAFF", "#0061A4"); }
    // Icon colours on the inverse surface (toasts): light on the light theme's dark toast, and the reverse.
    QColor success() const { return pick(colors_.success, "#4ADE80", "#15803D"); }
    QColor danger() const { return pick(colors_.danger, "#F87171", "#C0342C"); }
    QString iconFamily() const { return QStringLiteral("Material Design Icons"); }

signals:
    void colorsChanged();
    void textScaleChanged();
    void fontChanged();

private:
    QString installedFamily() const {
        const QFont f = font();
        for (const QString& family : f.families())
            if (QFontDatabase::hasFamily(family)) return family;
        return QFontInfo(f).family();
    }
    QColor pick(const QColor& given, const char* light, const char* dark) const {
        return given.isValid() ? given : QColor(QLatin1String(dark_ ? dark : light));
    }
    bool dark_ = false;
    UiColors colors_;
    double textScale_ = 1.0;
    std::optional<QFont> font_;
    mutable std::optional<QString> family_;
};
