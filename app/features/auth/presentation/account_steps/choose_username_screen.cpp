/*
 * Lets a signed-in user confirm or replace the username the server proposed. The field is built
 * once the container is ready, because its text comes from the session's user. A submit sends the
 * trimmed name and puts the returned user into the session.
 */
#include "app/features/auth/presentation/account_steps/choose_username_screen.h"

#include "app/core/session/session.h"
#include "app/features/auth/application/account_changes.h"
#include "app/features/auth/data/auth_repository.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

#include <nlohmann/json.hpp>

ChooseUsernameScreenState::ChooseUsernameScreenState(QObject* parent)
    : L10nViewModel(parent), validation_{&username_}, form_(this, &validation_) {
    connect(&form_, &FormSubmit::changed, this, [this] {
        username_.setServerError(form_.fieldError(QStringLiteral("username")));
        emit changed();
    });
}

void ChooseUsernameScreenState::onContainerReady() {
    // The text is made once, from the user of the moment (the server's proposal).
    const auto user = read(sessionProvider.notifier())->user();
    username_.setText(user && user->username ? *user->username : QString());
    // Until this runs field_ is null, so usernameField gives QML nothing; the ready signal below
    // is what makes the property be read again.
    field_ =
        new UsernameFieldModel(&username_, true, this, [this](QString username) -> QCoro::Task<UsernameAvailability> {
            // The check keeps its repository: an answer may come after the screen is gone.
            auto repository = read(authRepositoryProvider);
            co_return co_await repository->usernameAvailable(std::move(username));
        });
    emit ready();
}

QString ChooseUsernameScreenState::generalError() const {
    return form_.generalError({QStringLiteral("username")}, l10n()).value_or(QString());
}

QCoro::QmlTask ChooseUsernameScreenState::submit() { return fw::settle(runSubmit(), "[kivora.auth] choose username"); }

QCoro::Task<void> ChooseUsernameScreenState::runSubmit() {
    co_await form_.submit([this]() -> QCoro::Task<void> {
        nlohmann::ordered_json body;
        body["username"] = username_.text().trimmed().toStdString();
        auto guard = aliveGuard();
        // Both are read before the await, and after it only locals are used, so nothing below
        // depends on this object. If the update throws, the session keeps its old user.
        auto repository = read(accountChangesProvider);
        auto session = read(sessionProvider.notifier());
        User user = co_await repository->update(std::move(body));
        session->updateUser(std::move(user));
        (void)guard;
    });
}
