#pragma once
// The notification-time texts: day headers and time labels in the fixed UTC+3 calendar, and the clock texts of
// the settings ("07:00" on the 24-hour clock) with their 12-hour labels.
#include "app/core/data/notification_category.h"
#include "framework/platform/instant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>

class AppLocalizations;

// "Today", "Yesterday", else the full date (isolated, digit-shaped).
QString notificationDayLabel(const AppLocalizations& messages, QDate day, QDate today);
// Another UTC+3 day: the clock time (Western digits, unshaped); else minutes or hours ago through the messages.
QString notificationTime(const AppLocalizations& messages, fw::Instant created, fw::Instant now);
// HH:MM of the instant in UTC+3.
QString baghdadClock(fw::Instant instant);
QString categoryLabel(const AppLocalizations& messages, NotificationCategory category);

// Two digits each: 9 and 5 give "09:05".
QString formatClock(int hour, int minute);
// A missing or non-integer piece reads as 0; never fails.
std::pair<int, int> parseClock(const QString& text);
// "7:00 AM": the hour modulo 12 (0 is 12), the minute in two digits, the period.
QString clockLabel(const AppLocalizations& messages, int hour, int minute = 0);
// The clock sheet's choices: every stepMinutes from 00:00 while within the day.
QStringList clockChoices(int stepMinutes = 30);
