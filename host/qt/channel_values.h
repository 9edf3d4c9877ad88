#pragma once
// Conversions between the channel's QVariant values and the host's own value type.
#include "host/core/channel.h"

#include <QVariant>

host::ChannelValue toHostValue(const QVariant& value);
QVariant toQVariant(const host::ChannelValue& value);
