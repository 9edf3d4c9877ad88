#pragma once
// What the shared failed-load view says about a caught error: the offline look for a missing connection or a
// time-out, the title, and the error's display text.
#include <QString>
#include <exception>

class AppLocalizations;

struct ErrorStateText {
    bool offline = false;
    QString title;
    QString message;
    bool operator==(const ErrorStateText&) const = default;
};

// Only an ApiException is read; any other error (or none) is a failed load with errorUnknown.
ErrorStateText errorStateText(std::exception_ptr error, const AppLocalizations& catalog);
