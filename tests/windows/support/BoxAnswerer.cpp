// Answers this process's message boxes.
#include "BoxAnswerer.h"

#include "WideText.h"

#include <iterator>
#include <set>

namespace kisera::test {

namespace {

// The shown message boxes (the dialog class) of this process, oldest first.
std::vector<HWND> shownBoxes()
{
    struct Search {
        DWORD process;
        std::vector<HWND> found;
    } search{::GetCurrentProcessId(), {}};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* search = reinterpret_cast<Search*>(parameter);
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            wchar_t name[16] = {};
            ::GetClassNameW(window, name, 16);
            if (process == search->process && std::wstring(name) == L"#32770" && ::IsWindowVisible(window))
                search->found.insert(search->found.begin(), window); // the top of the order first
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The box's icon, told by the system's own icons, which a box of this process shares (they are
// loaded once for every caller in it).
std::string iconOf(HWND box)
{
    HICON shown = nullptr;
    for (const int id : {0x14, 1088}) { // the icon's static control: 0x14 in Windows' box, 1088 in Wine's
        const HWND control = ::GetDlgItem(box, id);
        if (control != nullptr && ::IsWindowVisible(control))
            shown = reinterpret_cast<HICON>(::SendMessageW(control, STM_GETICON, 0, 0));
        if (shown != nullptr)
            break;
    }
    if (shown == nullptr)
        return "none";
    const struct {
        const wchar_t* icon;
        const char* name;
    } kinds[] = {{IDI_ERROR, "error"}, {IDI_WARNING, "warning"}, {IDI_INFORMATION, "information"},
                 {IDI_QUESTION, "question"}};
    for (const auto& kind : kinds)
        if (::LoadIconW(nullptr, kind.icon) == shown)
            return kind.name;
    return "other";
}

std::wstring textOf(HWND window, int control = 0)
{
    wchar_t text[1024] = {};
    if (control == 0)
        ::GetWindowTextW(window, text, 1024);
    else
        ::GetDlgItemTextW(window, control, text, 1024);
    return text;
}

} // namespace

BoxAnswerer::BoxAnswerer() : thread_([this] { watch(); }) {}

BoxAnswerer::~BoxAnswerer()
{
    stopping_ = true;
    thread_.join();
}

std::vector<BoxAnswerer::Box> BoxAnswerer::take()
{
    const std::lock_guard<std::mutex> guard(lock_);
    return std::exchange(answered_, {});
}

void BoxAnswerer::watch()
{
    // Answered and not yet gone: a box over another (a fault) is answered too, and the one below
    // goes only after it.
    std::set<HWND> answered;
    while (!stopping_) {
        for (auto it = answered.begin(); it != answered.end();)
            it = ::IsWindow(*it) ? std::next(it) : answered.erase(it);
        for (const HWND box : shownBoxes()) {
            if (answered.count(box) != 0)
                continue;
            Box seen{WideText::toUtf8(textOf(box)), iconOf(box), WideText::toUtf8(textOf(box, 0xFFFF))};
            {
                const std::lock_guard<std::mutex> guard(lock_);
                answered_.push_back(std::move(seen));
            }
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            answered.insert(box);
        }
        ::Sleep(10);
    }
}

} // namespace kisera::test
