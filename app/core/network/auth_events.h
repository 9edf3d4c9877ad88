#pragma once
// Announces a refused token (401 to a request that carried one) to the session, which ends as expired.
#include <QObject>

class AuthEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void emitUnauthorized() {
        if (!disposed_) emit unauthorized();
    }
    // After dispose no event is sent.
    void dispose() { disposed_ = true; }

signals:
    void unauthorized();

private:
    bool disposed_ = false;
};
