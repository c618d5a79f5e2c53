// What a player who listens is told as a night goes on, through Windows' accessibility.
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

Announcer::Announcer(HWND window, long firstWish, long notice)
    : window_(window), firstWish_(firstWish), noticeChild_(notice)
{
}

void Announcer::notifyWish(std::size_t wish) const
{
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, firstWish_ + static_cast<long>(wish));
}

void Announcer::tell(const Narration::Scene& scene, std::optional<std::size_t> focusTo)
{
    const Announcements::Told told = announcements_.tell(scene, focusTo);
    if (told.dropped)
        notifyWish(*told.dropped);
    if (told.withWish)
        notifyWish(*told.withWish); // before the focus: a screen reader may read it from there
    if (!told.notice)
        return;
    notice_ = WideText::fromUtf8(*told.notice);
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, noticeChild_);
    if (!raiseNotification(window_, notice_))
        ::NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, noticeChild_);
}

std::wstring Announcer::wishDescription(std::size_t wish, bool made) const
{
    return WideText::fromUtf8(announcements_.wishDescription(wish, made));
}

} // namespace kisera
