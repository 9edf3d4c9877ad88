#pragma once
// A menu sheet over an action list: the sheet (an ActionSheet) gets the title and the list, which lives while the
// sheet is open. The chosen action's id; none when the sheet is dismissed.
#include "app/core/widgets/action_list.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <optional>

QCoro::Task<std::optional<QString>> showActionSheet(QObject* context, QUrl sheet, QString title,
                                                    QList<UiAction> actions);
