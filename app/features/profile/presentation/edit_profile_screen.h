#pragma once
// Editing the name and username (saved together, only what changed) and the photo (picked, cropped round,
// compressed and uploaded at once, or removed at once).
//   EditProfileScreen { model: EditProfileScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/user.h"
#include "app/core/widgets/form_support.h"
#include "app/core/widgets/username_field.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <nlohmann/json.hpp>
#include <optional>

// The PATCH body of a save: the trimmed name and username that differ from the user's (an absent username counts
// as the empty text); empty when nothing changed.
nlohmann::ordered_json profileChanges(const User& initial, const QString& name, const QString& username);

class EditProfileScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FieldState* name READ nameField CONSTANT FINAL)
    // The username input's model, made once the container is there.
    Q_PROPERTY(UsernameFieldModel* usernameField READ usernameField NOTIFY ready FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(bool photoBusy READ photoBusy NOTIFY changed FINAL)
    Q_PROPERTY(QString avatarName READ avatarName NOTIFY changed FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed FINAL)
    Q_PROPERTY(bool business READ business NOTIFY changed FINAL)
public:
    explicit EditProfileScreenModel(QObject* parent = nullptr);

    FieldState* nameField() { return &name_; }
    FieldState* usernameText() { return &username_; }
    UsernameFieldModel* usernameField() const { return usernameModel_; }
    QString generalError() const;
    bool busy() const { return submit_.busy(); }
    bool photoBusy() const { return photoBusy_; }
    QString avatarName() const;
    QString avatarUrl() const;
    bool business() const;

    Q_INVOKABLE QCoro::QmlTask save();
    // The photo sheet, then the chosen step; nothing while a photo step runs.
    Q_INVOKABLE QCoro::QmlTask changePhoto();
    // The two answers of the photo sheet.
    Q_INVOKABLE QCoro::QmlTask uploadPhoto();
    Q_INVOKABLE QCoro::QmlTask removePhoto();

signals:
    void changed();
    // Saved: the page closes.
    void done();
    void ready();

protected:
    void onContainerReady() override;

private:
    std::optional<User> current() const;
    QCoro::Task<void> runSave();
    QCoro::Task<void> runChangePhoto();
    QCoro::Task<void> runUpload();
    QCoro::Task<void> runRemove();

    std::optional<User> initial_;
    FieldState name_;
    FieldState username_;
    UsernameFieldModel* usernameModel_ = nullptr;
    FormValidation validation_;
    FormSubmit submit_;
    bool photoBusy_ = false;
};
