// What the end-to-end cases ask of Windows itself about the program: a box's text and icon, the
// window's frame and places, a close request as the close box makes it, and a file held open.
//   winprobe box              the standing box's caption, icon (error or none) and text, one per line
//   winprobe boxhandle        the standing box's window handle (a number), to tell one box from the next
//   winprobe taskbar          the titles of the program's windows that have a taskbar button, and the
//                             title of the main window's owner
//   winprobe window           the main window's style facts, window and client rectangles, caption
//   winprobe resources EXE    what Windows reads from the program's file: its version (as Explorer
//                             shows it) and the manifest it applies at the start (resource 1): the
//                             DPI awareness it asks for and the assemblies it binds
//   winprobe close            asks every main window to close, as its close box does
//   winprobe windows          every top-level window: its process id, class, shown or hidden, title
//                             (for a case's report of what was left)
//   winprobe ok               presses the standing box's OK button
//   winprobe hold FILE SHARE  holds FILE open (SHARE: none or read) until its input ends
//   winprobe reason CODE      the system's message for the error CODE, as a failure text quotes it
//   winprobe pixel X Y        the colour (RRGGBB) at the main window's client point (X, Y)
//   winprobe dpi DPI          tells the main window it is now on a monitor of DPI (WM_DPICHANGED)
// Each prints UTF-8 and ends with 1 when what it asks about is not there.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                             nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), length, nullptr,
                          nullptr);
    return out;
}

std::wstring textOf(HWND window)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

void print(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// The first shown window of the dialog class: the system's message box (Wine keeps hidden dialogs
// of its own too).
HWND shownBox()
{
    HWND found = nullptr;
    ::EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[16] = {};
            ::GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32770" || !::IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

int box()
{
    // The system's message box: its text in the static control 0xFFFF.
    const HWND dialog = shownBox();
    if (dialog == nullptr)
        return 1;
    print(utf8(textOf(dialog)));
    // The icon's static control: 0x14 in Windows' box, 1088 in Wine's.
    bool icon = false;
    for (const int id : {0x14, 1088}) {
        const HWND control = ::GetDlgItem(dialog, id);
        icon = icon || (control != nullptr && ::IsWindowVisible(control) && ::SendMessageW(control, STM_GETICON, 0, 0) != 0);
    }
    print(icon ? "error" : "none");
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(dialog, 0xFFFF, text, 1024);
    print(utf8(text));
    return 0;
}

int boxHandle()
{
    const HWND dialog = shownBox();
    if (dialog == nullptr)
        return 1;
    print(std::to_string(reinterpret_cast<std::uintptr_t>(dialog)));
    return 0;
}

int ok()
{
    const HWND dialog = shownBox();
    if (dialog == nullptr)
        return 1;
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return 0;
}

HWND mainWindow()
{
    return ::FindWindowW(L"TForm1", nullptr);
}

int window()
{
    const HWND form = mainWindow();
    if (form == nullptr)
        return 1;
    const LONG style = ::GetWindowLongW(form, GWL_STYLE);
    const LONG extended = ::GetWindowLongW(form, GWL_EXSTYLE);
    RECT outer, client;
    ::GetWindowRect(form, &outer);
    ::GetClientRect(form, &client);
    POINT origin{0, 0};
    ::ClientToScreen(form, &origin);
    const auto yes = [](bool b) { return std::string(b ? "yes" : "no"); };
    print("visible " + yes(::IsWindowVisible(form)));
    print("caption " + yes((style & WS_CAPTION) == WS_CAPTION));
    print("sysmenu " + yes(style & WS_SYSMENU));
    print("minimizebox " + yes(style & WS_MINIMIZEBOX));
    print("maximizebox " + yes(style & WS_MAXIMIZEBOX));
    print("sizing " + yes(style & WS_THICKFRAME));
    print("dialogframe " + yes(extended & WS_EX_DLGMODALFRAME));
    print("window " + std::to_string(outer.left) + " " + std::to_string(outer.top));
    print("client " + std::to_string(client.right) + " " + std::to_string(client.bottom) + " at " +
          std::to_string(origin.x) + " " + std::to_string(origin.y));
    print("title " + utf8(textOf(form)));
    return 0;
}

// As Windows reads the program's file: the fixed version Explorer's details show, the version
// string, and the activation context Windows makes from the manifest (resource 1 of RT_MANIFEST)
// when it starts the program: the settings it holds and the assemblies it binds.
int resources(const std::wstring& exe)
{
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    std::vector<BYTE> data(size);
    if (size == 0 || !::GetFileVersionInfoW(exe.c_str(), 0, size, data.data())) {
        print("version none");
    } else {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        if (::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr) {
            const auto dotted = [](DWORD high, DWORD low) {
                return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
                       std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
            };
            print("file version " + dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
            print("product version " + dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
        }
        wchar_t* text = nullptr;
        if (::VerQueryValueW(data.data(), L"\\StringFileInfo\\041104B0\\FileVersion", reinterpret_cast<void**>(&text),
                             &length) &&
            text != nullptr)
            print("file version text " + utf8(text));
    }
    ACTCTXW wanted{};
    wanted.cbSize = sizeof wanted;
    wanted.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    wanted.lpSource = exe.c_str();
    wanted.lpResourceName = MAKEINTRESOURCEW(1); // CREATEPROCESS_MANIFEST_RESOURCE_ID
    const HANDLE context = ::CreateActCtxW(&wanted);
    if (context == INVALID_HANDLE_VALUE) {
        print("manifest none");
        return 0;
    }
    const struct {
        const wchar_t* space;
        const wchar_t* name;
    } settings[] = {{L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"},
                    {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"}};
    for (const auto& setting : settings) {
        wchar_t value[128] = {};
        SIZE_T written = 0;
        if (::QueryActCtxSettingsW(0, context, setting.space, setting.name, value, 128, &written))
            print(utf8(setting.name) + " " + utf8(value));
    }
    SIZE_T detailed = 0;
    ::QueryActCtxW(0, context, nullptr, ActivationContextDetailedInformation, nullptr, 0, &detailed);
    std::vector<BYTE> whole(detailed);
    auto* details = reinterpret_cast<ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(whole.data());
    if (detailed != 0 &&
        ::QueryActCtxW(0, context, nullptr, ActivationContextDetailedInformation, details, detailed, nullptr)) {
        for (DWORD index = 1; index <= details->ulAssemblyCount; ++index) {
            SIZE_T needed = 0;
            ::QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0, &needed);
            std::vector<BYTE> buffer(needed);
            auto* assembly = reinterpret_cast<ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
            if (needed == 0 || !::QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext,
                                               assembly, needed, nullptr))
                continue;
            // The encoded identity begins with the assembly's name.
            const std::wstring identity = assembly->lpAssemblyEncodedAssemblyIdentity;
            print("assembly " + utf8(identity.substr(0, identity.find(L','))));
        }
    }
    ::ReleaseActCtx(context);
    return 0;
}

// Windows' rule for the taskbar: a shown window that nobody owns and that is no tool window gets a
// button (as does one marked as an application's window); the button shows its title.
int taskbar()
{
    const HWND form = ::FindWindowW(L"TForm1", nullptr);
    if (form == nullptr)
        return 1;
    DWORD process = 0;
    ::GetWindowThreadProcessId(form, &process);
    ::EnumWindows(
        [](HWND window, LPARAM process) -> BOOL {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner != static_cast<DWORD>(process) || !::IsWindowVisible(window))
                return TRUE;
            const LONG extended = ::GetWindowLongW(window, GWL_EXSTYLE);
            const bool button = (extended & WS_EX_APPWINDOW) ||
                                (::GetWindow(window, GW_OWNER) == nullptr && !(extended & WS_EX_TOOLWINDOW));
            if (button)
                print("button " + utf8(textOf(window)));
            return TRUE;
        },
        static_cast<LPARAM>(process));
    const HWND owner = ::GetWindow(form, GW_OWNER);
    print("owner " + (owner != nullptr ? utf8(textOf(owner)) : std::string("-")));
    return 0;
}

int windows()
{
    ::EnumWindows(
        [](HWND window, LPARAM) -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            print(std::to_string(process) + " " + utf8(name) + (::IsWindowVisible(window) ? " shown " : " hidden ") +
                  utf8(textOf(window)));
            return TRUE;
        },
        0);
    return 0;
}

// Every main window of the program's starts, as each one's close box would.
int close()
{
    int closed = 0;
    ::EnumWindows(
        [](HWND window, LPARAM closed) -> BOOL {
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (std::wstring(name) == L"TForm1") {
                ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                ++*reinterpret_cast<int*>(closed);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&closed));
    return closed > 0 ? 0 : 1;
}

int hold(const std::wstring& file, const std::wstring& share)
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, share == L"read" ? FILE_SHARE_READ : 0,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 1;
    print("holding");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    ::CloseHandle(handle);
    return 0;
}

int reason(const std::wstring& code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(std::stoul(code)), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0)
        return 0; // no text for the code: the program quotes none either
    std::wstring text(buffer, length);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\r' || text.back() == L'\n' || text.back() == L'.'))
        text.pop_back();
    print(utf8(text));
    return 0;
}

int pixel(int x, int y)
{
    const HWND form = mainWindow();
    if (form == nullptr)
        return 1;
    const HDC dc = ::GetDC(form);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(form, dc);
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    print(text);
    return 0;
}

// As Windows does when the window is moved to a monitor of another density: the new density and
// a suggested place (here the one it has).
int dpi(int dpi)
{
    const HWND form = mainWindow();
    if (form == nullptr)
        return 1;
    RECT suggested;
    ::GetWindowRect(form, &suggested);
    ::SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return 0;
}

} // namespace

// The probe sees the screen's own pixels: a process that is not DPI aware is given every other
// window's places scaled to 96 dpi (Windows does so, and Wine 10).
static void perMonitorAware()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set != nullptr)
        set(reinterpret_cast<HANDLE>(-4)); // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
}

int wmain(int argc, wchar_t** argv)
{
    perMonitorAware();
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"box")
        return box();
    if (command == L"window")
        return window();
    if (command == L"close")
        return close();
    if (command == L"windows")
        return windows();
    if (command == L"ok")
        return ok();
    if (command == L"boxhandle")
        return boxHandle();
    if (command == L"taskbar")
        return taskbar();
    if (command == L"reason" && argc > 2)
        return reason(argv[2]);
    if (command == L"pixel" && argc > 3)
        return pixel(std::stoi(argv[2]), std::stoi(argv[3]));
    if (command == L"dpi" && argc > 2)
        return dpi(std::stoi(argv[2]));
    if (command == L"resources" && argc > 2)
        return resources(argv[2]);
    if (command == L"hold" && argc > 3)
        return hold(argv[2], argv[3]);
    std::fputs("usage: winprobe box | boxhandle | taskbar | window | resources EXE | windows | close | ok | hold FILE none|read | reason CODE | pixel X Y | dpi DPI\n", stderr);
    return 2;
}
