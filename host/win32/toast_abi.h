#pragma once
// The few Windows Runtime and shell interfaces the toast notifier calls, declared here because mingw-w64 10 ships
// no headers for them: each interface's identifier and its vtable up to the last method used (the slots before a
// used method are placeholders of the right count, never called).
#include <windows.h>
// After windows.h, which they need.
#include <inspectable.h>

namespace host::win32::abi {

// 53E31837-6600-4A81-9395-75CFFE746F94
inline constexpr IID IID_INotificationActivationCallback = {
    0x53E31837, 0x6600, 0x4A81, {0x93, 0x95, 0x75, 0xCF, 0xFE, 0x74, 0x6F, 0x94}};
// 50AC103F-D235-4598-BBEF-98FE4D1A3AD4
inline constexpr IID IID_IToastNotificationManagerStatics = {
    0x50AC103F, 0xD235, 0x4598, {0xBB, 0xEF, 0x98, 0xFE, 0x4D, 0x1A, 0x3A, 0xD4}};
// 7AB93C52-0E48-4750-BA9D-1A4113981847
inline constexpr IID IID_IToastNotificationManagerStatics2 = {
    0x7AB93C52, 0x0E48, 0x4750, {0xBA, 0x9D, 0x1A, 0x41, 0x13, 0x98, 0x18, 0x47}};
// 04124B20-82C6-4229-B109-FD9ED4662B53
inline constexpr IID IID_IToastNotificationFactory = {
    0x04124B20, 0x82C6, 0x4229, {0xB1, 0x09, 0xFD, 0x9E, 0xD4, 0x66, 0x2B, 0x53}};
// 9DFB9FD1-143A-490E-90BF-B9FBA7132DE7
inline constexpr IID IID_IToastNotification2 = {
    0x9DFB9FD1, 0x143A, 0x490E, {0x90, 0xBF, 0xB9, 0xFB, 0xA7, 0x13, 0x2D, 0xE7}};
// 6CD0E74E-EE65-4489-9EBF-CA43E87BA637
inline constexpr IID IID_IXmlDocumentIO = {
    0x6CD0E74E, 0xEE65, 0x4489, {0x9E, 0xBF, 0xCA, 0x43, 0xE8, 0x7B, 0xA6, 0x37}};
// F7F3A506-1E87-42D6-BCFB-B8C809FA5494
inline constexpr IID IID_IXmlDocument = {0xF7F3A506, 0x1E87, 0x42D6, {0xBC, 0xFB, 0xB8, 0xC8, 0x09, 0xFA, 0x54, 0x94}};

inline constexpr const wchar_t* kToastManagerClass = L"Windows.UI.Notifications.ToastNotificationManager";
inline constexpr const wchar_t* kToastNotificationClass = L"Windows.UI.Notifications.ToastNotification";
inline constexpr const wchar_t* kXmlDocumentClass = L"Windows.Data.Xml.Dom.XmlDocument";

struct NotificationUserInputData {
    LPCWSTR Key;
    LPCWSTR Value;
};

// Implemented by the app: the shell calls it when a toast of this app is clicked.
struct INotificationActivationCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Activate(LPCWSTR appUserModelId, LPCWSTR invokedArgs,
                                               const NotificationUserInputData* data, ULONG count) = 0;
};

struct IXmlDocument : IInspectable {};
struct IToastNotification : IInspectable {};

struct IXmlDocumentIO : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE LoadXml(HSTRING xml) = 0;
};

struct IToastNotification2 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_Tag(HSTRING value) = 0;
};

struct IToastNotificationFactory : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateToastNotification(IXmlDocument* content, IToastNotification** value) = 0;
};

struct IToastNotifier : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE Show(IToastNotification* notification) = 0;
};

struct IToastNotificationHistory : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE RemoveGroup(HSTRING) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HSTRING, HSTRING) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HSTRING, HSTRING, HSTRING) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveGroupedTag(HSTRING, HSTRING) = 0;
    virtual HRESULT STDMETHODCALLTYPE Remove(HSTRING) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearWithId(HSTRING appId) = 0;
};

struct IToastNotificationManagerStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateToastNotifier(IToastNotifier** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HSTRING appId, IToastNotifier** value) = 0;
};

struct IToastNotificationManagerStatics2 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_History(IToastNotificationHistory** value) = 0;
};

}  // namespace host::win32::abi
