#pragma once
// The reactive dependency container. Providers are global descriptions; a ProviderContainer owns the values,
// builds them on first read and rebuilds whatever watched a value that changed. UI thread only.
//
// Declare each provider once in its header and define it in one .cpp, so every library sees the same object:
//   extern const fw::Provider<qint64> userIdProvider;                       // the header
//
//   const fw::Provider<std::shared_ptr<Api>> apiProvider =                  // the .cpp
//       fw::Provider<std::shared_ptr<Api>>::mustOverride("apiProvider");
//   const fw::Provider<qint64> userIdProvider("userIdProvider", [](fw::Ref& ref) {
//       return ref.watch(sessionProvider.select([](const SessionState& s) { return s.userId; }));
//   });                                              // rebuilt only when the selected part changes (==)
//   const fw::AsyncProvider<Dashboard> dashboardProvider("dashboardProvider",
//       [](fw::Ref& ref) -> QCoro::Task<Dashboard> {
//           auto api = ref.watch(apiProvider);       // watch before the first co_await
//           co_return co_await api->dashboard(ref.cancelToken());   // cancelled when rebuilt or disposed
//       }, fw::Lifetime::WhileWatched);              // AsyncValue<Dashboard>; keeps old data while reloading
//   const fw::AsyncFamily<QString, Debt> debtProvider("debtProvider", fetchDebt);
//   const fw::NotifierProvider<Session> sessionProvider("sessionProvider",   // Session :
//       [](fw::Ref&) { return std::make_shared<Session>(); });                               // Notifier<SessionState>
//
//   fw::ProviderContainer c({apiProvider.overrideWithValue(api)});
//   c.read(dashboardProvider);  c.read(sessionProvider.notifier())->signIn(...);
//   auto sub = c.listen(sessionProvider, [](const std::optional<SessionState>& prev, const SessionState& next) {});
//   c.invalidate(debtProvider("42"));  c.invalidate(debtProvider);  // one member / the whole family
//   co_await c.future(dashboardProvider);
//
// Inside a build, Ref also offers listen, onDispose (runs on dispose and before every rebuild), keepAlive,
// exists, refresh, future and defer. Failed builds stay failed until invalidated or refreshed. This header
// pulls no QtQml (domain and data code include it); view models derive fw::ViewModel (view_model.h).
#include "framework/providers/async_kinds.h"
#include "framework/providers/async_value.h"
#include "framework/providers/container.h"
#include "framework/providers/provider_kinds.h"
