// The Windows toast layer as far as Wine goes: the per-user registration, the activator class reached through
// COM, the toast runtime Wine does not have, and nothing shown before that runtime was reached.
#include "host/win32/toast_notifier.h"
#include "host/win32/toast_abi.h"
#include "host/win32/win32_host.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

using namespace host;
using namespace host::win32;

namespace {

// The activator id is lower case without braces here, while the registry must hold it upper case
// in braces. The keys are spelled out in this file as literals, so a change to this identity has
// to be carried into them too.
const ToastIdentity kIdentity{u"Kivora", u"Brantol.Kivora", u"0f6b5e2a-2e4c-4d3a-9d58-0f1f2c8a4b71"};

// Gives nothing for a missing value, for one whose type is not REG_SZ, and for one too long for
// the buffer, since RegGetValueW then fails. A null name reads the key's default value.
std::optional<std::wstring> ReadString(const std::wstring& key, const wchar_t* name) {
    wchar_t buffer[1024];
    DWORD size = sizeof(buffer), type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, buffer, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    return std::wstring(buffer);
}

// The results are ignored because the keys may not be there. Running it first keeps leftovers of
// an earlier run from passing for a fresh registration.
void RemoveRegistration() {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\AppUserModelId\\Brantol.Kivora");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\CLSID\\{0F6B5E2A-2E4C-4D3A-9D58-0F1F2C8A4B71}");
}

// Keeps COM initialised on this thread for a scope. It has to be declared before the objects that
// use COM, so that it is destroyed after them.
struct Apartment {
    Apartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~Apartment() { CoUninitialize(); }
};

}  // namespace

TEST(ToastNotifier, RegistersTheAppsIdentityAndActivatorPerUser) {
    RemoveRegistration();
    ASSERT_EQ(RegisterToastIdentity(kIdentity, L"C:\\Program Files\\Kivora\\kivora.exe"), "");
    const std::wstring app = L"Software\\Classes\\AppUserModelId\\Brantol.Kivora";
    EXPECT_EQ(ReadString(app, L"DisplayName"), L"Kivora");
    EXPECT_EQ(ReadString(app, L"CustomActivator"), L"{0F6B5E2A-2E4C-4D3A-9D58-0F1F2C8A4B71}");
    EXPECT_FALSE(ReadString(app, L"IconUri")) << "no icon";
    EXPECT_EQ(ReadString(L"Software\\Classes\\CLSID\\{0F6B5E2A-2E4C-4D3A-9D58-0F1F2C8A4B71}\\LocalServer32", nullptr),
              L"\"C:\\Program Files\\Kivora\\kivora.exe\"");
    // An id that cannot be read as a GUID must give an error text; the empty string is the success
    // value.
    EXPECT_NE(RegisterToastIdentity({u"Kivora", u"Brantol.Kivora", u"not-a-guid"}, L"x.exe"), "");
    RemoveRegistration();
}

TEST(ToastNotifier, TheActivatorHandsTheClickOverAndTheMissingRuntimeIsReportedEachTime) {
    Apartment apartment;
    RemoveRegistration();
    ToastNotifier toasts;
    EXPECT_EQ(toasts.Show({1, u"t", u"b", u"p"}), "not initialized") << "a show before the runtime does nothing";

    std::vector<std::u16string> taps;
    const std::string failure = toasts.Initialize(kIdentity, [&](const std::u16string& p) { taps.push_back(p); });
    // Wine has no toast runtime: the failing call is named with its HRESULT, and a later start tries again.
    ASSERT_FALSE(failure.empty()) << "these cases run under Wine, which has no toast runtime";
    {
        EXPECT_NE(failure.find("RoGetActivationFactory(ToastNotificationManager) failed: 0x"), std::string::npos)
            << failure;
        EXPECT_FALSE(toasts.ready());
        EXPECT_EQ(toasts.Initialize(kIdentity, [&](const std::u16string& p) { taps.push_back(p); }), failure);
        EXPECT_EQ(toasts.Show({1, u"t", u"b", u"p"}), "not initialized");
    }
    // The registration was removed at the start, so this value was written by Initialize although
    // it reported a failure.
    EXPECT_TRUE(ReadString(L"Software\\Classes\\AppUserModelId\\Brantol.Kivora", L"DisplayName"));

    // The class the shell starts on a click is registered in this apartment and hands the arguments over.
    CLSID clsid;
    ASSERT_TRUE(ActivatorClsid(kIdentity.activatorId, &clsid));
    host::win32::abi::INotificationActivationCallback* callback = nullptr;
    // Success here, after both Initialize calls failed, shows that the activator does not depend
    // on the toast runtime.
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER,
                               host::win32::abi::IID_INotificationActivationCallback,
                               reinterpret_cast<void**>(&callback)),
              S_OK);
    EXPECT_EQ(callback->Activate(L"Brantol.Kivora", L"{\"id\":\"n1\",\"route\":null}", nullptr, 0), S_OK);
    // A click without arguments is still handed over, as an empty string.
    EXPECT_EQ(callback->Activate(L"Brantol.Kivora", nullptr, nullptr, 0), S_OK);
    callback->Release();
    // No message loop runs before this count, so the handler was called within Activate itself.
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], u"{\"id\":\"n1\",\"route\":null}");
    EXPECT_EQ(taps[1], u"");
    RemoveRegistration();
}
