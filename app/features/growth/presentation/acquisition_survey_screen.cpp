/*
 * Keeps the survey's choice and friend name for QML and sends them through the form. submit and
 * skip both end in send, which differs only in the source it gets; on success the returned user is
 * put into the session. One changed signal covers all the properties, whichever part of the state
 * moved.
 */
#include "app/features/growth/presentation/acquisition_survey_screen.h"

#include "app/core/session/session.h"
#include "app/features/growth/data/growth_repository.h"
#include "framework/async/settle.h"

#include <iterator>

AcquisitionSurveyScreenState::AcquisitionSurveyScreenState(QObject* parent) : L10nViewModel(parent), form_(this) {
    // busy, canContinue and generalError derive from the form, and the error text also from the
    // language, so both signals are passed on.
    connect(&form_, &FormSubmit::changed, this, &AcquisitionSurveyScreenState::changed);
    connect(this, &L10nViewModel::textsChanged, this, &AcquisitionSurveyScreenState::changed);
}

int AcquisitionSurveyScreenState::chosen() const {
    if (!source_) return -1;
    for (int i = 0; i < int(std::size(kAcquisitionSources)); ++i)
        if (kAcquisitionSources[i] == *source_) return i;
    return -1;
}

void AcquisitionSurveyScreenState::choose(int index) {
    // An index outside the list, such as -1, clears the choice.
    const auto next = index >= 0 && index < int(std::size(kAcquisitionSources))
                          ? std::optional(kAcquisitionSources[index])
                          : std::nullopt;
    if (next == source_) return;
    source_ = next;
    emit changed();
}

void AcquisitionSurveyScreenState::setFriendName(const QString& text) {
    if (text == friendName_) return;
    friendName_ = text;
    emit changed();
}

QString AcquisitionSurveyScreenState::generalError() const {
    return form_.generalError({}, l10n()).value_or(QString());
}

QCoro::QmlTask AcquisitionSurveyScreenState::submit() { return fw::settle(sendChosen(), "[kivora.growth] survey"); }

QCoro::Task<void> AcquisitionSurveyScreenState::sendChosen() {
    // The check sits here and not in send, where an empty source is valid and means skipped.
    if (source_) co_await send(source_);
}

QCoro::QmlTask AcquisitionSurveyScreenState::skip() { return fw::settle(send(std::nullopt), "[kivora.growth] survey"); }

QCoro::Task<void> AcquisitionSurveyScreenState::send(std::optional<AcquisitionSource> source) {
    if (!container()) co_return;
    // The name is settled before the request, so later typing can't change what is sent. A blank
    // name counts as none.
    const QString trimmed = friendName_.trimmed();
    const std::optional<QString> friendName =
        source == AcquisitionSource::friend_ && !trimmed.isEmpty() ? std::optional(trimmed) : std::nullopt;
    co_await form_.submit(
        [this, source, friendName]() -> QCoro::Task<void> {
            auto repository = read(growthRepositoryProvider);
            auto session = read(sessionProvider.notifier());
            // If this throws, updateUser is not reached and the session keeps its present user.
            User user = co_await repository->answerSurvey(source, friendName);
            session->updateUser(std::move(user));
        },
        false);
}
