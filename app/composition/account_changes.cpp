// The account steps' changes, bound to the profile's repository.
#include "app/features/auth/application/account_changes.h"
#include "app/core/session/profile_repository.h"

namespace {

// Passes account edits straight to the profile repository and returns its tasks untouched, so
// results and exceptions reach the caller as the repository made them. The methods are plain
// functions, not coroutines, and the task they return takes no share in the repository from here;
// the member pointer holds that share.
class ProfileAccountChanges : public AccountChanges {
public:
    explicit ProfileAccountChanges(std::shared_ptr<ProfileRepository> profile) : profile_(std::move(profile)) {}
    QCoro::Task<User> update(nlohmann::ordered_json fields) override { return profile_->update(std::move(fields)); }
    QCoro::Task<ApiResponse<OtpTiming>> requestEmailChange(QString email) override {
        return profile_->requestEmailChange(std::move(email));
    }
    QCoro::Task<ApiResponse<OtpTiming>> requestPhoneChange(QString phone, std::optional<PhoneChannel> via) override {
        return profile_->requestPhoneChange(std::move(phone), via);
    }
    QCoro::Task<User> confirmEmailChange(QString code) override {
        return profile_->confirmEmailChange(std::move(code));
    }
    QCoro::Task<User> confirmPhoneChange(QString code) override {
        return profile_->confirmPhoneChange(std::move(code));
    }

private:
    std::shared_ptr<ProfileRepository> profile_;
};

}  // namespace

const fw::Provider<std::shared_ptr<AccountChanges>> accountChangesProvider(
    "accountChangesProvider", [](fw::Ref& ref) -> std::shared_ptr<AccountChanges> {
        // Watching ties this object to the repository provider's current value; code that kept an
        // earlier AccountChanges pointer goes on using the repository it was made with.
        return std::make_shared<ProfileAccountChanges>(ref.watch(profileRepositoryProvider));
    });
