pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Notifications
import Kivora.Widgets

// The settings' five groups, in order, with their conditional rows.
Column {
    id: groups
    property NotificationSettingsScreenModel model: null
    readonly property var t: model ? model.texts : ({})
    spacing: 16

    SettingsGroup {
        objectName: "groupDesktop"
        title: groups.t.desktop || ""
        Repeater {
            model: groups.model ? groups.model.categories : []
            delegate: SwitchTile {
                required property var modelData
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
        text: groups.t.pushNote || ""
    }

    SettingsGroup {
        objectName: "groupSummaries"
        title: groups.t.summaries || ""
        SwitchTile {
            objectName: "monthlySummary"
            glyph: "\u{F0128}"
            title: groups.t.monthly || ""
            subtitle: groups.t.monthlyHint || ""
            checked: groups.model ? groups.model.monthlySummary : false
            onToggled: on => groups.model.setMonthlySummary(on)
        }
        SwitchTile {
            objectName: "shopDailySummary"
            visible: groups.model ? groups.model.shopMode : false
            glyph: "\u{F0110}"
            title: groups.t.shopDaily || ""
            subtitle: groups.t.shopDailyHint || ""
            checked: groups.model ? groups.model.shopDailySummary : false
            onToggled: on => groups.model.setShopDailySummary(on)
        }
        SettingsTile {
            objectName: "shopDailyTime"
            visible: groups.model ? groups.model.shopMode && groups.model.shopDailySummary : false
            glyph: "\u{F0150}"
            title: groups.t.shopDailyTime || ""
            value: groups.model ? groups.model.shopDailyTime : ""
            handler: () => groups.model.pickShopDailyTime()
        }
    }

    SettingsGroup {
        objectName: "groupTiming"
        title: groups.t.timing || ""
        SettingsTile {
            objectName: "reminderTime"
            glyph: "\u{F0020}"
            title: groups.t.reminderTime || ""
            subtitle: groups.model ? groups.model.reminderSubtitle : ""
            handler: () => groups.model.pickReminderTime()
        }
        SwitchTile {
            objectName: "quietHours"
            glyph: "\u{F0594}"
            title: groups.t.quietHours || ""
            subtitle: groups.t.quietHoursHint || ""
            checked: groups.model ? groups.model.quietHours : false
            onToggled: on => groups.model.setQuietHours(on)
        }
        SettingsTile {
            objectName: "quietFrom"
            visible: groups.model ? groups.model.quietHours : false
            glyph: "\u{F0150}"
            title: groups.t.quietFrom || ""
            value: groups.model ? groups.model.quietFrom : ""
            handler: () => groups.model.pickQuietFrom()
        }
        SettingsTile {
            objectName: "quietTo"
            visible: groups.model ? groups.model.quietHours : false
            glyph: "\u{F0150}"
            title: groups.t.quietTo || ""
            value: groups.model ? groups.model.quietTo : ""
            handler: () => groups.model.pickQuietTo()
        }
    }

    SettingsGroup {
        objectName: "groupPrivacy"
        title: groups.t.privacy || ""
        SwitchTile {
            objectName: "hideAmounts"
            glyph: "\u{F0209}"
            title: groups.t.hideAmounts || ""
            subtitle: groups.t.hideAmountsHint || ""
            checked: groups.model ? groups.model.hideAmounts : false
            onToggled: on => groups.model.setHideAmounts(on)
        }
    }

    SettingsGroup {
        objectName: "groupWindows"
        title: groups.t.windows || ""
        SwitchTile {
            objectName: "startWithWindows"
            glyph: "\u{F05B3}"
            title: groups.t.startWithWindows || ""
            subtitle: groups.t.startWithWindowsHint || ""
            checked: groups.model ? groups.model.startWithWindows : false
            onToggled: on => groups.model.setStartWithWindows(on)
        }
    }
}
