/*
 * Writes a warning for the first refusal of each kind, so repeated bad input cannot fill the log.
 */
#include "framework/platform/input_limits.h"

#include <QDebug>
#include <atomic>

namespace fw::limits {

void logRefusal(Refusal kind) {
    // Indexed by the Refusal value, so a fifth kind needs a fifth slot.
    static std::atomic<bool> logged[4];
    const auto i = static_cast<int>(kind);
    // exchange() sets the flag and returns its old value in one step, so of two threads only one
    // logs.
    if (logged[i].exchange(true)) return;
    const char* what = kind == Refusal::jsonTooDeep      ? "JSON nested deeper than the limit"
                       : kind == Refusal::jsonTooLarge   ? "JSON with more members or values than the limit"
                       : kind == Refusal::answerTooLarge ? "answer larger than the limit"
                                                         : "request past its deadline";
    qWarning().noquote() << "Input refused:" << what << "(further refusals of this kind are not logged)";
}

}  // namespace fw::limits
