// The API address and extra root certificate of the benchmark's client, from the run's environment
// (KIVORA_BENCH_API_BASE, KIVORA_BENCH_API_CA: a PEM file) instead of the build's configuration, so it talks to
// the benchmark's own fake API. Linked over Env's two accessors with --wrap; only this executable has them.
#include <QByteArray>
#include <QFile>
#include <QString>

#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"

extern "C" QString __wrap__ZN3Env14apiBaseAddressEv() { return qEnvironmentVariable("KIVORA_BENCH_API_BASE"); }

extern "C" QByteArray __wrap__ZN3Env20extraRootCertificateEv() {
    static const QByteArray pem = [] {
        QFile file(qEnvironmentVariable("KIVORA_BENCH_API_CA"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return pem;
}
