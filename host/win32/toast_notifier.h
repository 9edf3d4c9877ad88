#pragma once
// Windows toasts for a desktop program: the per-user registration of the app's identity and activator, the
// activator class that the shell calls on a click, and the toast runtime reached through its ABI.
#include "host/core/toasts.h"

#include <windows.h>

#include <memory>
#include <string>

namespace host::win32 {

namespace abi {
struct IToastNotifier;
struct IToastNotificationFactory;
struct IToastNotificationManagerStatics;
}  // namespace abi

inline constexpr const wchar_t* kAppUserModelIdKey = L"Software\\Classes\\AppUserModelId\\";
inline constexpr const wchar_t* kClassesClsidKey = L"Software\\Classes\\CLSID\\";

// "<what> failed: 0x80040154".
std::string HResultText(const char* what, HRESULT hr);
// The activator identifier as a CLSID, in braces or without.
bool ActivatorClsid(const std::u16string& activatorId, CLSID* clsid);
// HKCU\Software\Classes\AppUserModelId\<id>: DisplayName and CustomActivator (the CLSID in braces), no icon; and
// HKCU\Software\Classes\CLSID\<clsid>\LocalServer32 = the quoted executable. Empty on success.
std::string RegisterToastIdentity(const ToastIdentity& identity, const std::wstring& executable);

class ToastNotifier : public ToastShell {
public:
    ToastNotifier();
    ~ToastNotifier() override;
    ToastNotifier(const ToastNotifier&) = delete;
    ToastNotifier& operator=(const ToastNotifier&) = delete;

    // On the UI thread, inside its single-threaded apartment: a click then reaches the handler on its message loop.
    std::string Initialize(const ToastIdentity& identity, ToastActivated onActivated) override;
    std::string Show(const ToastContent& toast) override;
    std::string Withdraw() override;
    bool ready() const { return ready_; }

private:
    void Release();

    std::shared_ptr<ToastActivated> onActivated_;
    std::wstring appId_;
    DWORD classCookie_ = 0;
    bool classRegistered_ = false;
    abi::IToastNotificationManagerStatics* manager_ = nullptr;
    abi::IToastNotifier* notifier_ = nullptr;
    abi::IToastNotificationFactory* factory_ = nullptr;
    bool ready_ = false;
};

}  // namespace host::win32
