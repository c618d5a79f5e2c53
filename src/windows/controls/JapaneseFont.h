// The program's font: "ＭＳ Ｐゴシック", or a Japanese proportional gothic the system has in its place.
#pragma once

#include <windows.h>

namespace kisera {

class JapaneseFont {
public:
    // A font of `pixelHeight` pixels without internal leading (a negative LOGFONT height), owned by
    // the caller (DeleteObject). Where the system has no "ＭＳ Ｐゴシック" (Windows without its
    // Japanese fonts, Wine), the first of a list of Japanese proportional gothics it has, so that
    // the texts never show as boxes.
    static HFONT make(int pixelHeight, bool bold = false);
    // The face that make() asks for on this system.
    static const wchar_t* face();
};

} // namespace kisera
