#pragma once
// The social sign-in block under the ordinary sign-in controls: which buttons show, and the section's model.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/app_config.h"
#include "app/features/auth/data/google_auth.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

struct SocialButtons {
    bool apple = false;
    bool google = false;
    bool operator==(const SocialButtons&) const = default;
};

// Apple never on this build; Google unless its switch is off or the platform has none (a build without its
// settings still shows the button, which explains itself when pressed).
SocialButtons socialButtons(const AppFeatures& features, GoogleAvailability google);

// Follows the remote switches; the Apple service is watched as the section's inputs are, its value unused.
class SocialSignInModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showApple READ showApple NOTIFY changed)
    Q_PROPERTY(bool showGoogle READ showGoogle NOTIFY changed)
public:
    using L10nViewModel::L10nViewModel;
    bool showApple() const { return buttons_.apple; }
    bool showGoogle() const { return buttons_.google; }

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void update();
    SocialButtons buttons_;
};
