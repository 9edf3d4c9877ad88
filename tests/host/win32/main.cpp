// The Win32 layer's tests under GoogleTest. The binary also plays the second process of the cross-process tests.
#include "host/win32/win32_host.h"

#include <gtest/gtest.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2 && std::wcscmp(argv[1], L"--child-lock") == 0) {
        host::win32::SingleInstanceLock lock;
        return lock.owned() ? 1 : 2;
    }
    if (argc >= 2 && std::wcscmp(argv[1], L"--child-message") == 0)
        return static_cast<int>(host::win32::ShowWindowMessage());
    if (argc >= 2 && std::wcscmp(argv[1], L"--child-signal") == 0) {
        host::win32::SignalRunningInstance();
        return 0;
    }
    if (argc >= 2 && std::wcscmp(argv[1], L"--child-host") == 0) {
        // A whole start-up whose window can never be made: 1 if it took the lock, 0 as a second start.
        struct Platform : host::win32::Win32HostPlatform {
            bool CreateMainWindow(const std::vector<std::string>&, bool) override { return false; }
            void DestroyMainWindow() override {}
            void RunMessageLoop() override {}
        } platform;
        return host::RunHost(platform);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
