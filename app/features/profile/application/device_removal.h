#pragma once
// The one path that signs devices out: the channel for the code (asked only when there is more than one), then
// the code page, which sends the code, takes it and confirms the removal. True when the removal went through.
#include "app/core/records/device_models.h"
#include "app/core/records/phone_channel.h"
#include "app/features/profile/presentation/profile_rows.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <optional>

class AppLocalizations;

QCoro::Task<bool> confirmDeviceRemoval(QObject* context, fw::ProviderContainer& container, DeviceRemoval removal,
                                       QList<CodeChannelOption> channels);

// The code page's intro: "Enter the code" without a destination; else where the code went, the destination as the
// server sent it (a phone's spaces made no-break, so the number never wraps), isolated left to right.
QString deviceCodeIntro(const AppLocalizations& l10n, const QString& channel, const QString& destination,
                        std::optional<PhoneChannel> phoneChannel);
