#include "app/core/startup/warm_up.h"

#include <QSslSocket>
#include <QThreadPool>

void warmUpTlsInBackground() {
    // Loading the back end is guarded by Qt's own lock; the UI thread's first request waits on it if it comes first.
    QThreadPool::globalInstance()->start([] { QSslSocket::supportsSsl(); });
}
