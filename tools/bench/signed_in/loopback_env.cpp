// The build config of the benchmark's client: the API address and extra root certificate come from the run's
// environment (KIVORA_BENCH_API_BASE, KIVORA_BENCH_API_CA: a PEM file), so it talks to the benchmark's own fake
// API. Only this executable links it; kivora and the app library carry the production configuration.
#include "app/core/config/build_config.h"

#include <QByteArray>
#include <QFile>

const BuildConfig& buildConfig() {
    static const QByteArray base = qgetenv("KIVORA_BENCH_API_BASE");
    static const QByteArray pem = [] {
        QFile file(qEnvironmentVariable("KIVORA_BENCH_API_CA"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    static const BuildConfig config{base.constData(), "https://kivora.example", pem.constData()};
    return config;
}
