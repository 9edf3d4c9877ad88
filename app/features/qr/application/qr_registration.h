/*
 * Declares the single call that adds the QR feature to a registry.
 */
#pragma once
class AppRegistry;

void registerQr(AppRegistry& registry);
