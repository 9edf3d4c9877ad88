/*
 * Registers the app for Windows toasts, shows and withdraws them, and receives the clicks.
 * Initialize must succeed first: it writes the registry identity, registers ActivatorFactory with
 * COM and fetches the runtime objects that Show and Withdraw use. On a click the shell asks the
 * factory for a ToastActivator, which calls the handler given to Initialize. Notifier, factory and
 * activators share that handler through a shared_ptr, so it lasts as long as one of them does.
 * Failures come back as text, and an empty string means success.
 */
#include "host/win32/toast_notifier.h"

#include "host/core/autostart.h"
#include "host/win32/toast_abi.h"
#include "host/win32/win32_host.h"

#include <objbase.h>
#include <roapi.h>
#include <shobjidl.h>
#include <winstring.h>

#include <atomic>
#include <cstdio>

namespace host::win32 {

namespace {

// Owns one HSTRING for the length of a scope. As a temporary in a call's arguments it lives until
// the full expression ends, so the handle stays valid for the whole call.
class HString {
public:
    explicit HString(const std::wstring& text) {
        if (FAILED(WindowsCreateString(text.c_str(), UINT32(text.size()), &value_))) value_ = nullptr;
    }
    ~HString() {
        if (value_) WindowsDeleteString(value_);
    }
    HString(const HString&) = delete;
    HString& operator=(const HString&) = delete;
    HSTRING get() const { return value_; }

private:
    HSTRING value_ = nullptr;
};

// Clears the pointer as well, so a second call on it does nothing; a null pointer is accepted.
template <typename T>
void SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The activator the shell creates through the class object; it hands the click's arguments to the handler.
class ToastActivator : public abi::INotificationActivationCallback {
public:
    explicit ToastActivator(std::shared_ptr<ToastActivated> handler) : handler_(std::move(handler)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, abi::IID_INotificationActivationCallback)) {
            *out = static_cast<abi::INotificationActivationCallback*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    // Null arguments become an empty payload, and text of 5000 characters is passed on as its
    // first 4096.
    HRESULT STDMETHODCALLTYPE Activate(LPCWSTR, LPCWSTR invokedArgs, const abi::NotificationUserInputData*,
                                       ULONG) override {
        // Outside input: only the text goes on; the app reads its two keys.
        const std::u16string payload =
            invokedArgs ? ToU16(std::wstring(invokedArgs).substr(0, 4096)) : std::u16string();
        if (handler_ && *handler_) (*handler_)(payload);
        return S_OK;
    }

private:
    std::shared_ptr<ToastActivated> handler_;
    // Starts at one, the reference held by whoever called new.
    std::atomic<ULONG> refs_{1};
};

class ActivatorFactory : public IClassFactory {
public:
    explicit ActivatorFactory(std::shared_ptr<ToastActivated> handler) : handler_(std::move(handler)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The new activator starts with one reference. A successful QueryInterface makes it two
        // and Release brings it back to one, the caller's; if the interface is refused, Release
        // takes it to zero and the object deletes itself.
        auto* activator = new ToastActivator(handler_);
        const HRESULT hr = activator->QueryInterface(riid, out);
        activator->Release();
        return hr;
    }
    // No lock count is kept, so a client's lock has no effect on how long the process runs.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    std::shared_ptr<ToastActivated> handler_;
    std::atomic<ULONG> refs_{1};
};

bool SetString(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY k = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &k, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const std::u16string text = ToU16(value);
    const bool ok = RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   StoredTextBytes(text)) == ERROR_SUCCESS;
    RegCloseKey(k);
    return ok;
}

std::wstring ClsidText(const CLSID& clsid) {
    // A GUID in braces takes 38 characters and a terminator, 39 of the 64.
    wchar_t text[64] = {};
    StringFromGUID2(clsid, text, 64);
    return text;
}

}  // namespace

std::string HResultText(const char* what, HRESULT hr) {
    // The prefix, eight digits and the terminator use 11 of the 16 characters.
    char code[16];
    std::snprintf(code, sizeof(code), "0x%08lX", static_cast<unsigned long>(hr));
    return std::string(what) + " failed: " + code;
}

bool ActivatorClsid(const std::u16string& activatorId, CLSID* clsid) {
    std::wstring text = ToWide(activatorId);
    // CLSIDFromString needs the braces. The empty test comes first because front() on an empty
    // string is undefined; empty text becomes {} and is refused.
    if (text.empty() || text.front() != L'{') text = L"{" + text + L"}";
    return SUCCEEDED(CLSIDFromString(text.c_str(), clsid));
}

std::string RegisterToastIdentity(const ToastIdentity& identity, const std::wstring& executable) {
    CLSID clsid;
    if (!ActivatorClsid(identity.activatorId, &clsid)) return "the activator identifier is not a GUID";
    const std::wstring appKey = std::wstring(kAppUserModelIdKey) + ToWide(identity.appUserModelId);
    // The text is made again from the parsed CLSID, so CustomActivator and the CLSID key name
    // match whichever way the identifier was written.
    const std::wstring clsidText = ClsidText(clsid);
    if (!SetString(HKEY_CURRENT_USER, appKey, L"DisplayName", ToWide(identity.displayName)) ||
        !SetString(HKEY_CURRENT_USER, appKey, L"CustomActivator", clsidText))
        return "the app's identity could not be written under HKCU\\Software\\Classes\\AppUserModelId";
    // The null name sets the key's default value, where COM looks for the server's command; the
    // quotes keep a path with spaces in one piece.
    if (!SetString(HKEY_CURRENT_USER, std::wstring(kClassesClsidKey) + clsidText + L"\\LocalServer32", nullptr,
                   L"\"" + executable + L"\""))
        return "the activator's server could not be written under HKCU\\Software\\Classes\\CLSID";
    return {};
}

ToastNotifier::ToastNotifier() : onActivated_(std::make_shared<ToastActivated>()) {}

ToastNotifier::~ToastNotifier() {
    Release();
    if (classRegistered_) CoRevokeClassObject(classCookie_);
}

void ToastNotifier::Release() {
    SafeRelease(factory_);
    SafeRelease(notifier_);
    SafeRelease(manager_);
}

std::string ToastNotifier::Initialize(const ToastIdentity& identity, ToastActivated onActivated) {
    // Once ready, a further call changes nothing: its identity and handler are ignored.
    if (ready_) return {};
    CLSID clsid;
    if (!ActivatorClsid(identity.activatorId, &clsid)) return "the activator identifier is not a GUID";
    const std::optional<std::wstring> executable = ExecutablePath();
    if (!executable) return "the executable's path could not be read";
    if (std::string failure = RegisterToastIdentity(identity, *executable); !failure.empty()) return failure;
    appId_ = ToWide(identity.appUserModelId);
    HRESULT hr = SetCurrentProcessExplicitAppUserModelID(appId_.c_str());
    if (FAILED(hr)) return HResultText("SetCurrentProcessExplicitAppUserModelID", hr);
    *onActivated_ = std::move(onActivated);
    // The handler is already in place here, since a click may arrive once the class is registered.
    // If a later step fails, classRegistered_ stays true, so a retry replaces the shared handler's
    // content and does not register twice.
    if (!classRegistered_) {
        auto* factory = new ActivatorFactory(onActivated_);
        hr = CoRegisterClassObject(clsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &classCookie_);
        factory->Release();  // the class table holds it
        if (FAILED(hr)) return HResultText("CoRegisterClassObject", hr);
        classRegistered_ = true;
    }
    Release();
    hr = RoGetActivationFactory(HString(abi::kToastManagerClass).get(), abi::IID_IToastNotificationManagerStatics,
                                reinterpret_cast<void**>(&manager_));
    if (FAILED(hr)) return HResultText("RoGetActivationFactory(ToastNotificationManager)", hr);
    hr = manager_->CreateToastNotifierWithId(HString(appId_).get(), &notifier_);
    if (FAILED(hr)) {
        Release();
        return HResultText("CreateToastNotifierWithId", hr);
    }
    hr = RoGetActivationFactory(HString(abi::kToastNotificationClass).get(), abi::IID_IToastNotificationFactory,
                                reinterpret_cast<void**>(&factory_));
    if (FAILED(hr)) {
        Release();
        return HResultText("RoGetActivationFactory(ToastNotification)", hr);
    }
    // Set last, because Show and Withdraw test only this flag before they use manager_, notifier_
    // and factory_.
    ready_ = true;
    return {};
}

std::string ToastNotifier::Show(const ToastContent& toast) {
    if (!ready_) return "not initialized";
    IInspectable* instance = nullptr;
    HRESULT hr = RoActivateInstance(HString(abi::kXmlDocumentClass).get(), &instance);
    if (FAILED(hr)) return HResultText("RoActivateInstance(XmlDocument)", hr);
    abi::IXmlDocumentIO* io = nullptr;
    abi::IXmlDocument* document = nullptr;
    abi::IToastNotification* notification = nullptr;
    abi::IToastNotification2* tagged = nullptr;
    std::string failure;
    const std::wstring xml = ToWide(ToastXml(toast.title, toast.body, toast.payload));
    // Each step runs only if the one before succeeded. io and document are two interfaces of the
    // same XML object: the first loads the text, the second is what the toast is created from.
    // Whichever step fails, control reaches the releases below, which skip pointers that are still
    // null.
    if (FAILED(hr = instance->QueryInterface(abi::IID_IXmlDocumentIO, reinterpret_cast<void**>(&io)))) {
        failure = HResultText("XmlDocumentIO", hr);
    } else if (FAILED(hr = io->LoadXml(HString(xml).get()))) {
        failure = HResultText("LoadXml", hr);
    } else if (FAILED(hr = instance->QueryInterface(abi::IID_IXmlDocument, reinterpret_cast<void**>(&document)))) {
        failure = HResultText("XmlDocument", hr);
    } else if (FAILED(hr = factory_->CreateToastNotification(document, &notification))) {
        failure = HResultText("CreateToastNotification", hr);
    } else {
        // The tag is the id in decimal, and a new toast replaces an earlier one with the same tag.
        // Tagging is optional: if it fails, the toast is still shown.
        if (SUCCEEDED(notification->QueryInterface(abi::IID_IToastNotification2, reinterpret_cast<void**>(&tagged))))
            tagged->put_Tag(HString(std::to_wstring(toast.id)).get());
        if (FAILED(hr = notifier_->Show(notification))) failure = HResultText("Show", hr);
    }
    SafeRelease(tagged);
    SafeRelease(notification);
    SafeRelease(document);
    SafeRelease(io);
    SafeRelease(instance);
    return failure;
}

std::string ToastNotifier::Withdraw() {
    // Until Initialize has succeeded this object has shown nothing, so there is nothing to
    // withdraw and that counts as success, unlike in Show.
    if (!ready_) return {};
    abi::IToastNotificationManagerStatics2* manager2 = nullptr;
    HRESULT hr =
        manager_->QueryInterface(abi::IID_IToastNotificationManagerStatics2, reinterpret_cast<void**>(&manager2));
    if (FAILED(hr)) return HResultText("ToastNotificationManagerStatics2", hr);
    abi::IToastNotificationHistory* history = nullptr;
    hr = manager2->get_History(&history);
    std::string failure;
    // Clears by app identifier and not by tag, so toasts left from an earlier run go too.
    if (FAILED(hr)) failure = HResultText("History", hr);
    else if (FAILED(hr = history->ClearWithId(HString(appId_).get()))) failure = HResultText("ClearWithId", hr);
    SafeRelease(history);
    SafeRelease(manager2);
    return failure;
}

}  // namespace host::win32
