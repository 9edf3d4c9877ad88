/*
 * Runs the process's steps in a fixed order over the platform interface, with an early exit for a
 * second instance and one for a failed window.
 */
#include "host/core/startup.h"

#include <algorithm>

namespace host {

bool HasStartupFlag(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--startup") != args.end();
}

int RunHost(HostPlatform& platform) {
    // The debugger is asked about only when no parent console could be attached.
    if (!platform.AttachParentConsole() && platform.DebuggerAttached()) platform.OpenDebugConsole();
    platform.InitializeCom();
    const std::vector<std::string> args = platform.CommandLine();
    if (!platform.AcquireSingleInstanceLock()) {
        platform.SignalRunningInstance();
        platform.UninitializeCom();
        // Called even though the lock was not acquired, so an implementation must accept that.
        platform.ReleaseSingleInstanceLock();
        return 0;
    }
    if (!platform.CreateMainWindow(args, HasStartupFlag(args))) {
        // COM stays initialised on this path; the process ends right after.
        platform.DestroyMainWindow();
        platform.ReleaseSingleInstanceLock();
        return 1;
    }
    platform.RunMessageLoop();
    platform.UninitializeCom();
    platform.DestroyMainWindow();
    platform.ReleaseSingleInstanceLock();
    return 0;
}

}  // namespace host
