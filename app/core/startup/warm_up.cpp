#include "app/core/startup/warm_up.h"

#include <QSslSocket>
#include <QThreadPool>
#include <mutex>

void warmUpTlsInBackground() {
    // Loading the back end is guarded by Qt's own lock; the UI thread's first request waits on it if it comes first.
    static std::once_flag once;
    std::call_once(once, [] { QThreadPool::globalInstance()->start([] { QSslSocket::supportsSsl(); }); });
}
