// The deletion's Google proof, bound to the sign-in's Google flow.
#include "app/core/session/google_reauth.h"
#include "app/features/auth/data/google_auth.h"

#include <QDebug>

namespace {
// Turns the end of the Google flow into one of four results: a token, declined when the flow gives
// none, unavailable, or failed, whose text goes only to the debug log. Other exceptions pass
// through to the caller. Taking the pointer by value keeps GoogleAuth alive in the coroutine frame
// during the wait.
QCoro::Task<GoogleReauth> reauth(std::shared_ptr<GoogleAuth> google) {
    try {
        const auto token = co_await google->idToken();
        if (!token) co_return GoogleReauth{GoogleReauth::declined, {}};
        co_return GoogleReauth{GoogleReauth::token, *token};
    } catch (const GoogleUnavailable&) {
        co_return GoogleReauth{GoogleReauth::unavailable, {}};
    } catch (const GoogleSignInFailed& e) {
        qDebug().noquote() << "[kivora.profile] Google sign-in failed:" << e.text();
        co_return GoogleReauth{GoogleReauth::failed, {}};
    }
}
}  // namespace

const fw::Provider<GoogleReauthAction> googleReauthProvider("googleReauthProvider",
                                                            [](fw::Ref& ref) -> GoogleReauthAction {
                                                                auto google = ref.watch(googleAuthProvider);
                                                                // Each call of the action starts a new flow.
                                                                return [google] { return reauth(google); };
                                                            });
