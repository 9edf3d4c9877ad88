#pragma once
// Whether the system shows apps dark, for the "system" look and the splash. On Windows it is the current user's
// "AppsUseLightTheme" (0 is dark; missing or not a number is light), elsewhere the application palette (a window
// colour darker than its text). It is read at once, so the first frame is right, and again on a palette or theme
// change and whenever the application becomes active: the last also catches a registry change Qt does not report.
#include <QObject>
#include <QPalette>
#include <QVariant>
#include <functional>

class SystemBrightness : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
public:
    // One per process, owned by the application object (which must exist).
    static SystemBrightness& instance();

    bool isDark() const { return dark_; }
    // Reads again now.
    void refresh();

    // Replaces the platform's reading (none: the platform's again) and reads at once.
    void setReaderForTests(std::function<bool()> reader);

    static bool darkFromPalette(const QPalette& palette);
    static bool darkFromAppsUseLightTheme(const QVariant& value);

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SystemBrightness(QObject* parent);
    bool read() const;

    std::function<bool()> reader_;
    bool dark_ = false;
};
