#pragma once
// The addresses a client is built for. Each executable links the one object made from its configuration file:
// the app library and `kivora` carry the production file's, the demo client the demo's. Nothing changes them
// at run time.
struct BuildConfig {
    const char* apiBaseUrl;
    const char* webUrl;
    // PEM, empty unless the configuration names an extra root certificate for the API host.
    const char* extraRootCertificate;
};

const BuildConfig& buildConfig();
