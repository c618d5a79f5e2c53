// The program's font.
#include "controls/JapaneseFont.h"

#include <cwchar>

namespace kisera {

namespace {

// In the order asked for: the program's own, Windows' other Japanese UI gothics, then those a
// Linux system gives Wine through fontconfig (fonts-ipafont-gothic).
constexpr const wchar_t* Faces[] = {
    L"ＭＳ Ｐゴシック", L"MS PGothic", L"Meiryo UI", L"Yu Gothic UI", L"MS UI Gothic",
    L"IPAPGothic",      L"IPAexGothic", L"VL PGothic", L"Noto Sans CJK JP",
};

bool installed(const wchar_t* face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

const wchar_t* JapaneseFont::face()
{
    static const wchar_t* const chosen = [] {
        for (const wchar_t* face : Faces)
            if (installed(face))
                return face;
        return Faces[0]; // the system's font mapper picks a Japanese one for the character set
    }();
    return chosen;
}

HFONT JapaneseFont::make(int pixelHeight, bool bold)
{
    return ::CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, face());
}

} // namespace kisera
