// A screen reader's own view of the program, through Microsoft Active Accessibility alone: what a
// reader such as NVDA or PC-Talker asks of the window and hears from it.
//   msaareader tree    the window's accessible objects: child, role, state, name, description
//   msaareader focus   the child that has the keyboard focus (0: the window itself), or nothing
//   msaareader play    plays a whole game as a reader's user does: presses the title panel by its
//                      default action, and at each star every wish not yet made; prints what a
//                      reader hears and follows (the events, as `events` prints them) until the
//                      clear is said, then the window's name
//   msaareader events SECONDS   the WinEvents the window sends, one per line, for that long
// Output is UTF-8; each ends with 1 when the window is not there (play: or not cleared in time).
#include "MsaaValues.h"
#include "WideText.h"

#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <deque>
#include <string>

namespace {

constexpr long PanelChild = 1;
constexpr long FirstWish = 3;
constexpr long Wishes = 3;
constexpr long Notice = FirstWish + Wishes;

void print(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

using kisera::WideText;
using kisera::test::child;
using kisera::test::take;

std::wstring nameOf(IAccessible* object, long id)
{
    BSTR name = nullptr;
    object->get_accName(child(id), &name);
    return take(name);
}

std::wstring descriptionOf(IAccessible* object, long id)
{
    BSTR description = nullptr;
    object->get_accDescription(child(id), &description);
    return take(description);
}

long stateOf(IAccessible* object, long id)
{
    VARIANT state;
    ::VariantInit(&state);
    object->get_accState(child(id), &state);
    return state.vt == VT_I4 ? state.lVal : 0;
}

long roleOf(IAccessible* object, long id)
{
    VARIANT role;
    ::VariantInit(&role);
    object->get_accRole(child(id), &role);
    return role.vt == VT_I4 ? role.lVal : 0;
}

std::string roleName(long role)
{
    wchar_t text[128] = {};
    ::GetRoleTextW(static_cast<DWORD>(role), text, 128);
    return std::to_string(role) + " " + WideText::toUtf8(text);
}

std::string states(long state)
{
    std::string out;
    const struct {
        long flag;
        const char* name;
    } known[] = {{STATE_SYSTEM_INVISIBLE, "invisible"}, {STATE_SYSTEM_FOCUSABLE, "focusable"},
                 {STATE_SYSTEM_FOCUSED, "focused"},     {STATE_SYSTEM_CHECKED, "checked"},
                 {STATE_SYSTEM_READONLY, "readonly"}};
    for (const auto& k : known)
        if (state & k.flag)
            out += std::string(out.empty() ? "" : ",") + k.name;
    return out.empty() ? "-" : out;
}

HWND form()
{
    return ::FindWindowW(L"TForm1", nullptr);
}

IAccessible* clientOf(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// The title panel's own object, as the window's first child gives it.
IAccessible* panelOf(IAccessible* client)
{
    IDispatch* dispatch = nullptr;
    if (client->get_accChild(child(PanelChild), &dispatch) != S_OK || dispatch == nullptr)
        return nullptr;
    IAccessible* panel = nullptr;
    dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&panel));
    dispatch->Release();
    return panel;
}

int tree()
{
    IAccessible* client = clientOf(form());
    if (client == nullptr)
        return 1;
    long count = 0;
    client->get_accChildCount(&count);
    print("window " + roleName(roleOf(client, CHILDID_SELF)) + " | " + states(stateOf(client, CHILDID_SELF)) + " | " +
          WideText::toUtf8(nameOf(client, CHILDID_SELF)));
    for (long id = 1; id <= count; ++id) {
        if (id == PanelChild) {
            if (IAccessible* panel = panelOf(client)) {
                BSTR action = nullptr;
                panel->get_accDefaultAction(child(CHILDID_SELF), &action);
                print("1 " + roleName(roleOf(panel, CHILDID_SELF)) + " | " + states(stateOf(panel, CHILDID_SELF)) +
                      " | " + WideText::toUtf8(nameOf(panel, CHILDID_SELF)) + " | " + WideText::toUtf8(descriptionOf(panel, CHILDID_SELF)) +
                      " | " + WideText::toUtf8(take(action)));
                panel->Release();
                continue;
            }
        }
        BSTR action = nullptr;
        client->get_accDefaultAction(child(id), &action);
        print(std::to_string(id) + " " + roleName(roleOf(client, id)) + " | " + states(stateOf(client, id)) + " | " +
              WideText::toUtf8(nameOf(client, id)) + " | " + WideText::toUtf8(descriptionOf(client, id)) + " | " + WideText::toUtf8(take(action)));
    }
    client->Release();
    return 0;
}

int focus()
{
    IAccessible* client = clientOf(form());
    if (client == nullptr)
        return 1;
    VARIANT focused;
    ::VariantInit(&focused);
    client->get_accFocus(&focused);
    if (focused.vt == VT_I4)
        print(std::to_string(focused.lVal));
    else if (focused.vt == VT_DISPATCH) {
        print(std::to_string(PanelChild)); // the one child with an object of its own
        focused.pdispVal->Release();
    }
    client->Release();
    return 0;
}

// ---- what the window sends

HWND watched = nullptr;
bool verbose = false; // events: every event; play: what a reader says
bool cleared = false;
bool starUp = false;

struct Event {
    DWORD event;
    HWND window;
    LONG object;
    LONG id;
};
// Events are only noted as they come and read afterwards, in their order: reading one asks the
// program (a COM call), during which the next events are delivered.
std::deque<Event> waiting;

void CALLBACK noted(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG id, DWORD, DWORD)
{
    waiting.push_back({event, window, object, id});
}

void heard(DWORD event, HWND window, LONG object, LONG id)
{
    if (window != watched && ::GetAncestor(window, GA_ROOT) != watched)
        return;
    IAccessible* source = nullptr;
    VARIANT which;
    ::VariantInit(&which);
    if (FAILED(::AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(id), &source, &which)) ||
        source == nullptr)
        return;
    const long at = which.vt == VT_I4 ? which.lVal : CHILDID_SELF;
    const bool onWindow = window == watched;
    std::string line;
    switch (event) {
    case EVENT_OBJECT_FOCUS:
        line = "focus " + std::to_string(onWindow ? id : PanelChild) + " " + WideText::toUtf8(nameOf(source, at)) + " | " +
               WideText::toUtf8(descriptionOf(source, at));
        if (onWindow && id >= FirstWish && id < FirstWish + Wishes)
            starUp = true;
        break;
    case EVENT_OBJECT_NAMECHANGE:
        if (onWindow && object == OBJID_CLIENT && id == Notice) {
            const std::wstring words = nameOf(source, at);
            line = "notice " + WideText::toUtf8(words);
            cleared = cleared || words.rfind(L"クリア", 0) == 0;
        }
        else if (onWindow && object == OBJID_WINDOW) {
            const std::wstring name = nameOf(source, at);
            line = "name " + WideText::toUtf8(name);
            cleared = cleared || name == L"クリア!";
        }
        break;
    case EVENT_SYSTEM_ALERT:
        line = "alert " + WideText::toUtf8(nameOf(source, at));
        break;
    case EVENT_OBJECT_SHOW:
    case EVENT_OBJECT_HIDE:
        if (onWindow && object == OBJID_CLIENT)
            line = std::string(event == EVENT_OBJECT_SHOW ? "show " : "hide ") + std::to_string(id);
        else if (!onWindow && event == EVENT_OBJECT_HIDE)
            line = "hide panel";
        break;
    case EVENT_OBJECT_STATECHANGE:
        if (onWindow && object == OBJID_CLIENT)
            line = "state " + std::to_string(id) + " " + states(stateOf(source, at));
        break;
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
        if (onWindow && object == OBJID_CLIENT)
            line = "description " + std::to_string(id) + " " + WideText::toUtf8(descriptionOf(source, at));
        break;
    default:
        break;
    }
    source->Release();
    if (!line.empty() && (verbose || line.rfind("focus", 0) == 0 || line.rfind("notice", 0) == 0 ||
                          line.rfind("alert", 0) == 0 || line.rfind("name", 0) == 0))
        print(line);
}

HWINEVENTHOOK listen()
{
    // Every process's events, the window's picked out in heard(): Wine delivers none for a hook
    // narrowed to one process.
    return ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, noted, 0, 0, WINEVENT_OUTOFCONTEXT);
}

// Handles what comes for `ms` milliseconds, or until `done` says so.
template <typename Done>
void pump(DWORD ms, Done done)
{
    const DWORD until = ::GetTickCount() + ms;
    while (!done() && static_cast<long>(until - ::GetTickCount()) > 0) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        while (!waiting.empty()) {
            const Event e = waiting.front();
            waiting.pop_front();
            heard(e.event, e.window, e.object, e.id);
        }
    }
}

int events(int seconds)
{
    watched = form();
    if (watched == nullptr)
        return 1;
    verbose = true;
    const HWINEVENTHOOK hook = listen();
    pump(static_cast<DWORD>(seconds) * 1000, [] { return false; });
    ::UnhookWinEvent(hook);
    return 0;
}

int play()
{
    watched = form();
    IAccessible* client = watched != nullptr ? clientOf(watched) : nullptr;
    if (client == nullptr)
        return 1;
    verbose = true;
    const HWINEVENTHOOK hook = listen();
    IAccessible* panel = panelOf(client);
    if (panel == nullptr || panel->accDoDefaultAction(child(CHILDID_SELF)) != S_OK) {
        print("the title panel took no default action");
        return 1;
    }
    panel->Release();
    // Each star: every wish that shows and is not made, by its default action, as a reader's user
    // moves to each and presses it.
    const DWORD until = ::GetTickCount() + 180000;
    while (!cleared && static_cast<long>(until - ::GetTickCount()) > 0) {
        pump(100, [] { return cleared || starUp; });
        if (!starUp)
            continue;
        starUp = false;
        for (long id = FirstWish; id < FirstWish + Wishes; ++id) {
            const long state = stateOf(client, id);
            if (!(state & STATE_SYSTEM_INVISIBLE) && !(state & STATE_SYSTEM_CHECKED)) {
                client->accDoDefaultAction(child(id));
                pump(400, [] { return false; }); // the player's gap between presses
            }
        }
    }
    pump(1000, [] { return false; }); // what is said after the clear
    ::UnhookWinEvent(hook);
    print("caption " + WideText::toUtf8(nameOf(client, CHILDID_SELF)));
    client->Release();
    return cleared ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    ::CoInitialize(nullptr);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    int status = 2;
    if (command == L"tree")
        status = tree();
    else if (command == L"focus")
        status = focus();
    else if (command == L"play")
        status = play();
    else if (command == L"events" && argc > 2)
        status = events(std::stoi(argv[2]));
    else
        std::fputs("usage: msaareader tree | focus | play | events SECONDS\n", stderr);
    ::CoUninitialize();
    return status;
}
