#pragma once
// View models of the release gate and its pages. Each page takes its model as a required property, so the gate
// (and the home screen for the banner) makes the real one and tests hand in fakes with the same properties:
//   ReleaseGate { ... the app ... }
//   MaintenanceScreen { model: MaintenanceScreenModel { message: "..." } }
//   UpdateAvailableBanner { model: UpdateAvailableBannerModel {} }
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/app_config/domain/release_status.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/view_model.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

class AppLifecycle;

class ReleaseGateModel : public fw::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Page page READ page NOTIFY changed FINAL)
    Q_PROPERTY(QString maintenanceMessage READ maintenanceMessage NOTIFY changed FINAL)
public:
    enum Page { App, Maintenance, ForceUpdate };
    Q_ENUM(Page)
    using fw::ViewModel::ViewModel;

    Page page() const { return page_; }
    QString maintenanceMessage() const { return message_; }

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void apply(const ReleaseStatus& status);
    Page page_ = App;
    QString message_;
    std::shared_ptr<AppLifecycle> lifecycle_;
};

class MaintenanceScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString body READ body NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged FINAL)
public:
    static constexpr int kCheckIntervalMs = 60'000;
    explicit MaintenanceScreenModel(QObject* parent = nullptr);

    QString message() const { return message_; }
    void setMessage(const QString& message);
    QString title() const { return l10n().frameTexts().maintenanceTitle(); }
    // The server's message trimmed (shown as sent), or the built-in text when it is blank.
    QString body() const;
    QString retryLabel() const { return l10n().frameTexts().actionRetry(); }
    bool checking() const { return checking_; }

    // Refreshes the configuration unless a check is running; the gate lifts the page by itself.
    Q_INVOKABLE void check();
    bool isTimerActive() const { return timer_.isActive(); }

signals:
    void checkingChanged();

protected:
    void onContainerReady() override;

private:
    static QCoro::Task<void> runCheck(QPointer<MaintenanceScreenModel> self, fw::ProviderContainer* container);
    QString message_;
    bool checking_ = false;
    fw::AppTimer timer_;
};

class ForceUpdateScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString body READ body NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY textsChanged FINAL)
public:
    using L10nViewModel::L10nViewModel;
    QString title() const { return l10n().frameTexts().updateRequiredTitle(); }
    QString body() const { return l10n().frameTexts().updateRequiredBody(); }
    QString buttonLabel() const { return l10n().frameTexts().updateButton(); }
    // Opens the product's web address; "Couldn't open it." when that fails.
    Q_INVOKABLE void openStore();
};

class UpdateAvailableBannerModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY textsChanged FINAL)
public:
    using L10nViewModel::L10nViewModel;
    // An update is available and its latest version is not the dismissed one.
    bool shown() const { return latest_.has_value() && latest_ != dismissed_; }
    QString text() const { return l10n().frameTexts().updateAvailable(); }
    QString buttonLabel() const { return l10n().frameTexts().updateButton(); }
    QString closeLabel() const { return l10n().frameTexts().actionClose(); }
    Q_INVOKABLE void openStore();
    Q_INVOKABLE void dismiss();

signals:
    void shownChanged();

protected:
    void onContainerReady() override;

private:
    void update();
    std::optional<QString> latest_;
    std::optional<QString> dismissed_;
};
