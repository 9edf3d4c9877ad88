#pragma once
// The screen of a notification link "/n/<id>/<route>": a bar without title over two skeleton rows while it marks
// the notification read, resolves the route and replaces itself with the target (or says it is gone).
//   NotificationLinkScreen { model: NotificationLinkScreenModel { page: screen.pageContext; anchor: screen } }
#include "app/core/data/link_targets.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/notifications/domain/notification_routes.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

class NotificationLinkScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The item whose window's next frame the push over home waits for.
    Q_PROPERTY(QQuickItem* anchor READ anchor WRITE setAnchor NOTIFY anchorChanged FINAL)
public:
    explicit NotificationLinkScreenModel(QObject* parent = nullptr);

    QQuickItem* anchor() const { return anchor_; }
    void setAnchor(QQuickItem* item);

    // The link's id ("-" is none) and route, from the page or set by a test.
    void setLink(std::optional<QString> id, QString route);
    bool started() const { return started_; }

signals:
    void anchorChanged();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    void startOnce();
    QCoro::Task<void> run(std::optional<QString> id, QString route);
    void replaceWith(const QString& location, std::any extra);

    QPointer<QQuickItem> anchor_;
    std::optional<QString> id_;
    std::optional<QString> route_;
    bool started_ = false;
    LinkTargetReads::Held held_;  // the providers read for the target stay alive while the screen does
};
