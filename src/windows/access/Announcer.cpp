// How the night's words said on their own reach a listening player through Windows' accessibility.
#include "access/Announcer.h"

#include "WideText.h"

#include <ole2.h>

namespace kisera {

namespace {

// UiaRaiseNotificationEvent came with Windows 10 1709 and is not in every system's
// uiautomationcore (nor in mingw-w64's headers, whose UI Automation header C++ cannot read): looked
// up, with its enumerations' values; the provider is passed on, never called, so IUnknown serves.
constexpr int NotificationKindOther = 4;
constexpr int NotificationProcessingAll = 2;
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);

struct Automation {
    RaiseNotification raise = nullptr;
    HostProvider host = nullptr;
};

const Automation& automation()
{
    static const Automation found = [] {
        Automation a;
        if (const HMODULE core = ::LoadLibraryW(L"uiautomationcore.dll")) {
            a.raise = reinterpret_cast<RaiseNotification>(
                reinterpret_cast<void*>(::GetProcAddress(core, "UiaRaiseNotificationEvent")));
            a.host = reinterpret_cast<HostProvider>(
                reinterpret_cast<void*>(::GetProcAddress(core, "UiaHostProviderFromHwnd")));
        }
        if (a.raise == nullptr || a.host == nullptr)
            a = {};
        return a;
    }();
    return found;
}

// True when the notification was raised.
bool raiseNotification(HWND window, const std::wstring& words)
{
    const Automation& uia = automation();
    if (uia.raise == nullptr)
        return false;
    IUnknown* provider = nullptr;
    if (FAILED(uia.host(window, &provider)) || provider == nullptr)
        return false;
    const BSTR said = ::SysAllocString(words.c_str());
    const BSTR activity = ::SysAllocString(L"kisera.night");
    const HRESULT result = uia.raise(provider, NotificationKindOther, NotificationProcessingAll, said, activity);
    ::SysFreeString(said);
    ::SysFreeString(activity);
    provider->Release();
    return SUCCEEDED(result);
}

} // namespace

Announcer::Announcer(HWND window, long notice) : window_(window), noticeChild_(notice) {}

void Announcer::say(const std::string& words)
{
    notice_ = WideText::fromUtf8(words);
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, noticeChild_);
    if (!raiseNotification(window_, notice_))
        ::NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, noticeChild_);
}

} // namespace kisera
