/*
 * Works out which social buttons show and signals only when the answer differs from the last. Each
 * watch runs the same full recomputation, so it does not matter which input changes first.
 */
#include "app/features/auth/presentation/widgets/social_sign_in.h"

#include "app/core/config/remote_config.h"
#include "app/features/auth/data/apple_auth.h"
#include "framework/async/detach.h"

#include <QDebug>

SocialButtons socialButtons(const AppFeatures& features, GoogleAvailability google) {
    // The first value is Apple, the second Google: with the Google switch on, any availability but
    // hidden gives {false, true}.
    return {false, google != GoogleAvailability::hidden && features.google};
}

void SocialSignInModel::onContainerReady() {
    watch(appFeaturesProvider, [this] { update(); });
    watch(appleAuthProvider, [this] { update(); });
    watch(googleAuthProvider, [this] { update(); });
    update();
}

void SocialSignInModel::update() {
    SocialButtons next;
    try {
        next = socialButtons(read(appFeaturesProvider), read(googleAuthProvider)->availability());
    } catch (...) {
        qDebug().noquote() << "[kivora.auth] sign-in buttons not read:" << fw::describe(std::current_exception());
        next = {};  // a failed service shows no button
    }
    if (next == buttons_) return;
    buttons_ = next;
    emit changed();
}
