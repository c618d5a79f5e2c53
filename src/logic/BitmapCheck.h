// Our own check of a Windows bitmap file's headers, before the toolkit decodes it.
#pragma once

#include <string_view>

namespace kisera {

class BitmapCheck {
public:
    static inline constexpr std::size_t FileHeaderSize = 14;

    // Throws Failure with "ストリームからの読み込みエラー" when the bytes end inside
    // the file header, the info header, or the colour masks or colour table that
    // the info header announces; with "ビットマップイメージが不正です" when they do
    // not begin with "BM" or the header does not give exactly one plane.
    // Pixel data is not looked at: the decoder judges it. Zero bytes are no
    // bitmap at all and must be handled by the caller (an empty picture).
    static void check(std::string_view bytes);
};

} // namespace kisera
