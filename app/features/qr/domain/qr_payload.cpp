#include "app/features/qr/domain/qr_payload.h"

#include "app/core/config/env.h"

bool isKivoraWebHost(const QString& host) { return Env::isProductWebHost(host); }
