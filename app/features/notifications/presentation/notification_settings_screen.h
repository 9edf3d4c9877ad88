/*
 * Declares the model behind the settings screen and the two value types it hands to QML, one for a
 * time in the clock sheet and one for a category's switch. Apart from title, the model's
 * properties share one change signal, so a change in the settings, session or tray makes QML read
 * them all again. The getters work from the last watched state and two cached flags; the invokable
 * methods send edits outward and do not write those members themselves.
 */
#pragma once
// The notification settings at "/profile/notifications": what the settings controller holds, changed only
// through its setters (shown at once, saved in the background, a refusal springs back with a failure toast), and
// the start-with-Windows switch of the tray.
//   NotificationSettingsScreen { model: NotificationSettingsScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/notifications/application/notification_settings_controller.h"

#include <QCoro/QCoroQmlTask>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The clock sheet: the chosen clock text, or none when it was dismissed.
QCoro::Task<std::optional<QString>> showClockSheet(QObject* context, QString current, QString title,
                                                   int stepMinutes = 30);
// One time of the clock sheet.
struct ClockCell {
    Q_GADGET
    QML_VALUE_TYPE(clockCell)
    Q_PROPERTY(QString clock MEMBER clock FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    // The text that is compared with the current time; label is its localised form.
    QString clock;
    QString label;
    bool selected = false;
    // Compares all three fields, so a cell that differs only in selected is a different value.
    bool operator==(const ClockCell&) const = default;
};

// One category's switch row.
struct PushCategoryRow {
    Q_GADGET
    QML_VALUE_TYPE(pushCategoryRow)
    Q_PROPERTY(QString word MEMBER word FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool checked MEMBER checked FINAL)
public:
    // Made with categoryWord; setPush expects such a word back and maps it to the category again.
    QString word;
    QString label;
    QString glyph;
    QString tone;
    QString subtitle;
    bool checked = false;
    bool operator==(const PushCategoryRow&) const = default;
};

// The sheet's cells (clockCell each) for every choice.
QVariantList clockSheetCells(const AppLocalizations& l10n, const QString& current, int stepMinutes);

// Keeps no edits of its own: a setter hands the new value to its provider, and the property
// changes when the watch reports it back. Before the container arrives the setters do nothing.
class NotificationSettingsScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY changed FINAL)  // "loading", "error" or "ready"
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    // Seven categories.
    Q_PROPERTY(QList<PushCategoryRow> categories READ categoryRows NOTIFY changed FINAL)
    Q_PROPERTY(bool monthlySummary READ monthlySummary NOTIFY changed FINAL)
    Q_PROPERTY(bool shopMode READ shopMode NOTIFY changed FINAL)
    Q_PROPERTY(bool shopDailySummary READ shopDailySummary NOTIFY changed FINAL)
    Q_PROPERTY(QString shopDailyTime READ shopDailyTime NOTIFY changed FINAL)
    Q_PROPERTY(QString reminderSubtitle READ reminderSubtitle NOTIFY changed FINAL)
    Q_PROPERTY(bool quietHours READ quietHours NOTIFY changed FINAL)
    Q_PROPERTY(QString quietFrom READ quietFrom NOTIFY changed FINAL)
    Q_PROPERTY(QString quietTo READ quietTo NOTIFY changed FINAL)
    Q_PROPERTY(bool hideAmounts READ hideAmounts NOTIFY changed FINAL)
    Q_PROPERTY(bool startWithWindows READ startWithWindows NOTIFY changed FINAL)
public:
    explicit NotificationSettingsScreenModel(QObject* parent = nullptr);

    QString status() const;
    QString title() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    QList<PushCategoryRow> categoryRows() const;
    // Goes through settings(), so it can be read in any status and gives the default when nothing
    // is loaded.
    bool monthlySummary() const { return settings().monthlySummary; }
    // Comes from the signed-in user, not from the notification settings.
    bool shopMode() const { return shopMode_; }
    bool shopDailySummary() const { return settings().shopDailySummary; }
    QString shopDailyTime() const;
    QString reminderSubtitle() const;
    bool quietHours() const { return settings().quietHours.enabled; }
    QString quietFrom() const;
    QString quietTo() const;
    bool hideAmounts() const { return settings().hideAmountsInPush; }
    bool startWithWindows() const { return startWithWindows_; }

    // The setters start their save and return without waiting, so the caller gets no result; a
    // failed save of the settings shows as a toast.
    Q_INVOKABLE void setPush(const QString& word, bool enabled);
    Q_INVOKABLE void setMonthlySummary(bool enabled);
    Q_INVOKABLE void setShopDailySummary(bool enabled);
    Q_INVOKABLE void setQuietHours(bool enabled);
    Q_INVOKABLE void setHideAmounts(bool hide);
    Q_INVOKABLE void setStartWithWindows(bool on);
    // The pickers' tasks end once the choice is handed to save, not when the save is done.
    Q_INVOKABLE QCoro::QmlTask pickReminderTime();
    Q_INVOKABLE QCoro::QmlTask pickShopDailyTime();
    Q_INVOKABLE QCoro::QmlTask pickQuietFrom();
    Q_INVOKABLE QCoro::QmlTask pickQuietTo();
    Q_INVOKABLE void retry();

signals:
    // Raised for settings, session, tray and language changes alike, without saying which property
    // is affected.
    void changed();

protected:
    void onContainerReady() override;

private:
    // Returned by value, so a picker can keep its copy across a co_await while state_ is replaced.
    NotificationSettings settings() const;
    // Null while there is no container; callers must check.
    std::shared_ptr<NotificationSettingsController> controller() const;
    // The setter's save; its failure toasts while the screen lives.
    void save(QCoro::Task<void> task);
    // The coroutine behind save: it awaits the setter's task and catches whatever it throws.
    QCoro::Task<void> saved(QCoro::Task<void> task);
    // True picks the reminder hour, false the hour of the shop's daily summary.
    QCoro::Task<void> pickHour(bool reminder);
    // True picks the start of the quiet hours, false their end.
    QCoro::Task<void> pickQuiet(bool start);

    // Written only in onContainerReady and its watch callback. A value can be present together
    // with a running load or an error, which is why status tests for the value first.
    fw::AsyncValue<NotificationSettings> state_;
    bool shopMode_ = false;
    bool startWithWindows_ = false;
};
