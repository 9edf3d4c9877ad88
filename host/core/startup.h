#pragma once
// Start-up of the host process: the command-line flag and the order of the steps, over the platform's calls.
#include <string>
#include <vector>

namespace host {

// True when one argument is exactly "--startup".
bool HasStartupFlag(const std::vector<std::string>& args);

class HostPlatform {
public:
    virtual ~HostPlatform() = default;
    virtual bool AttachParentConsole() = 0;
    virtual bool DebuggerAttached() = 0;
    virtual void OpenDebugConsole() = 0;
    virtual void InitializeCom() = 0;
    virtual void UninitializeCom() = 0;
    // The arguments after the program name, as UTF-8.
    virtual std::vector<std::string> CommandLine() = 0;
    // Takes the single-instance lock; true when this process owns it.
    virtual bool AcquireSingleInstanceLock() = 0;
    virtual void ReleaseSingleInstanceLock() = 0;
    // Asks the running instance to show its window.
    virtual void SignalRunningInstance() = 0;
    // Builds and creates the hidden main window; false when the window or the engine's view cannot be created.
    virtual bool CreateMainWindow(const std::vector<std::string>& args, bool startInTray) = 0;
    virtual void DestroyMainWindow() = 0;
    virtual void RunMessageLoop() = 0;
};

// Runs the host from start to end and returns the process exit code: 0 after quitting and for a second instance,
// 1 when the main window cannot be created.
int RunHost(HostPlatform& platform);

}  // namespace host
