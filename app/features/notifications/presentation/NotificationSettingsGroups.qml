pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Notifications
import Kivora.Widgets
import Kivora.Theme

// The settings' five groups, in order, with their conditional rows.
Column {
    id: groups
    property NotificationSettingsScreenModel model: null
    spacing: 16

    SettingsGroup {
        objectName: "groupDesktop"
        title: L10n.strings.notifSectionDesktop
        Repeater {
            model: groups.model ? groups.model.categories : []
            delegate: SwitchTile {
                required property pushCategoryRow modelData
                objectName: "push_" + modelData.word
                glyph: modelData.glyph
                title: modelData.label
                subtitle: modelData.subtitle
                checked: modelData.checked
                onToggled: on => groups.model.setPush(modelData.word, on)
            }
        }
    }
    InfoNote {
        width: parent.width
        text: L10n.strings.notifPushListNote
    }

    SettingsGroup {
        objectName: "groupSummaries"
        title: L10n.strings.notifCategorySummaries
        SwitchTile {
            objectName: "monthlySummary"
            glyph: Theme.glyph(Icon.ChartBar)
            title: L10n.strings.notifMonthlySummary
            subtitle: L10n.strings.notifMonthlySummaryHint
            checked: groups.model ? groups.model.monthlySummary : false
            onToggled: on => groups.model.setMonthlySummary(on)
        }
        SwitchTile {
            objectName: "shopDailySummary"
            visible: groups.model ? groups.model.shopMode : false
            glyph: Theme.glyph(Icon.Cart)
            title: L10n.strings.notifShopDaily
            subtitle: L10n.strings.notifShopDailyHint
            checked: groups.model ? groups.model.shopDailySummary : false
            onToggled: on => groups.model.setShopDailySummary(on)
        }
        SettingsTile {
            objectName: "shopDailyTime"
            visible: groups.model ? groups.model.shopMode && groups.model.shopDailySummary : false
            glyph: Theme.glyph(Icon.ClockOutline)
            title: L10n.strings.notifShopDailyTime
            value: groups.model ? groups.model.shopDailyTime : ""
            handler: () => groups.model.pickShopDailyTime()
        }
    }

    SettingsGroup {
        objectName: "groupTiming"
        title: L10n.strings.notifSectionTiming
        SettingsTile {
            objectName: "reminderTime"
            glyph: Theme.glyph(Icon.Alarm)
            title: L10n.strings.notifReminderTime
            subtitle: groups.model ? groups.model.reminderSubtitle : ""
            handler: () => groups.model.pickReminderTime()
        }
        SwitchTile {
            objectName: "quietHours"
            glyph: Theme.glyph(Icon.WeatherNight)
            title: L10n.strings.notifQuietHours
            subtitle: L10n.strings.notifQuietHoursHint
            checked: groups.model ? groups.model.quietHours : false
            onToggled: on => groups.model.setQuietHours(on)
        }
        SettingsTile {
            objectName: "quietFrom"
            visible: groups.model ? groups.model.quietHours : false
            glyph: Theme.glyph(Icon.ClockOutline)
            title: L10n.strings.notifQuietFrom
            value: groups.model ? groups.model.quietFrom : ""
            handler: () => groups.model.pickQuietFrom()
        }
        SettingsTile {
            objectName: "quietTo"
            visible: groups.model ? groups.model.quietHours : false
            glyph: Theme.glyph(Icon.ClockOutline)
            title: L10n.strings.notifQuietTo
            value: groups.model ? groups.model.quietTo : ""
            handler: () => groups.model.pickQuietTo()
        }
    }

    SettingsGroup {
        objectName: "groupPrivacy"
        title: L10n.strings.sectionPrivacy
        SwitchTile {
            objectName: "hideAmounts"
            glyph: Theme.glyph(Icon.EyeOff)
            title: L10n.strings.notifHideAmounts
            subtitle: L10n.strings.notifHideAmountsDesktopHint
            checked: groups.model ? groups.model.hideAmounts : false
            onToggled: on => groups.model.setHideAmounts(on)
        }
    }

    SettingsGroup {
        objectName: "groupWindows"
        title: L10n.strings.notifSectionWindows
        SwitchTile {
            objectName: "startWithWindows"
            glyph: Theme.glyph(Icon.MicrosoftWindows)
            title: L10n.strings.notifStartWithWindows
            subtitle: L10n.strings.notifStartWithWindowsHint
            checked: groups.model ? groups.model.startWithWindows : false
            onToggled: on => groups.model.setStartWithWindows(on)
        }
    }
}
