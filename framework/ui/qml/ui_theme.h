#pragma once
// The few colours the hosts and the shells need, light or dark; the root app sets `dark`.
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UiTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(QColor background READ background NOTIFY darkChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY darkChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY darkChanged)
    Q_PROPERTY(QColor bar READ bar NOTIFY darkChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY darkChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY darkChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY darkChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY darkChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY darkChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY darkChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY darkChanged)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY darkChanged)
    Q_PROPERTY(QColor error READ error NOTIFY darkChanged)
    Q_PROPERTY(QColor success READ success NOTIFY darkChanged)
    Q_PROPERTY(QColor danger READ danger NOTIFY darkChanged)
    Q_PROPERTY(QColor badge READ badge NOTIFY darkChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(int motionMs READ motionMs CONSTANT)
public:
    using QObject::QObject;
    bool dark() const { return dark_; }
    void setDark(bool d) {
        if (d == dark_) return;
        dark_ = d;
        emit darkChanged();
    }
    QColor background() const { return QColor(dark_ ? "#111418" : "#FDFCFF"); }
    QColor surface() const { return QColor(dark_ ? "#1A1C1E" : "#FFFFFF"); }
    QColor surfaceContainerHigh() const { return QColor(dark_ ? "#282A2D" : "#ECEEF2"); }
    QColor bar() const { return QColor(dark_ ? "#1D2024" : "#F6F8FB"); }
    QColor divider() const { return QColor(dark_ ? "#33373C" : "#DDE1E6"); }
    QColor primary() const { return QColor(dark_ ? "#9ECAFF" : "#0061A4"); }
    QColor onPrimary() const { return QColor(dark_ ? "#003258" : "#FFFFFF"); }
    QColor primaryContainer() const { return QColor(dark_ ? "#00497D" : "#D1E4FF"); }
    QColor onSurface() const { return QColor(dark_ ? "#E2E2E6" : "#1A1C1E"); }
    QColor onSurfaceVariant() const { return QColor(dark_ ? "#C3C7CF" : "#43474E"); }
    QColor inverseSurface() const { return QColor(dark_ ? "#E2E2E6" : "#2F3033"); }
    QColor onInverseSurface() const { return QColor(dark_ ? "#2F3033" : "#F1F0F4"); }
    QColor error() const { return QColor(dark_ ? "#FFB4AB" : "#BA1A1A"); }
    QColor success() const { return QColor(dark_ ? "#1E8E3E" : "#6DD58C"); }
    QColor danger() const { return QColor(dark_ ? "#D93025" : "#FF8A80"); }
    QColor badge() const { return QColor(dark_ ? "#FFB4AB" : "#BA1A1A"); }
    QString fontFamily() const { return QStringLiteral("Rabar, Vazirmatn"); }
    QString iconFamily() const { return QStringLiteral("Material Design Icons"); }
    int motionMs() const { return 250; }
signals:
    void darkChanged();
private:
    bool dark_ = false;
};
