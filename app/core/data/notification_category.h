#pragma once
// The nine categories of notifications, in this order.
enum class NotificationCategory { friends, debts, entries, changes, reminders, plan, account, announcements, summaries };
