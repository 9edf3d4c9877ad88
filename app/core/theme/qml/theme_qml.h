#pragma once
// KivoraThemeX for QML: Theme.colors (the colour scheme), Theme.text (the text styles: font, lineHeight, color),
// Theme.kColors (the app's colour set), Theme.isDark, Theme.components (the settings of our styled components).
#include "app/core/theme/app_theme.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class ThemeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QVariantMap colors READ colors NOTIFY changed)
    Q_PROPERTY(QVariantMap text READ text NOTIFY changed)
    Q_PROPERTY(QVariantMap kColors READ kColors NOTIFY changed)
    Q_PROPERTY(QVariantMap components READ components NOTIFY changed)
    Q_PROPERTY(QVariantMap uiColors READ uiColors NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    explicit ThemeQml(QObject* parent = nullptr);
    static ThemeQml* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QVariantMap colors() const { return colors_; }
    QVariantMap text() const { return text_; }
    QVariantMap kColors() const { return kColors_; }
    QVariantMap components() const { return components_; }
    // The colours the framework's hosts and placeholders draw with (UiTheme.colors), taken from a theme.
    static QVariantMap uiColorsOf(const ThemeData& theme);
    QVariantMap uiColors() const { return uiColors_; }
    bool isDark() const { return dark_; }
    QString fontFamily() const { return QStringLiteral("Rabar"); }
    QString iconFontFamily() const { return QStringLiteral("Material Design Icons"); }

signals:
    void changed();

private:
    void reload();
    QVariantMap colors_, text_, kColors_, components_, uiColors_;
    bool dark_ = false;
};
