#pragma once
// What the QR codes and product links carry.
#include <QString>

// A host that product links may use: the default web host, the build's web host, or either's "www." form (lower
// case compared; no other sub-domain or suffix).
bool isKivoraWebHost(const QString& host);
