// The picture failure texts that are not about files.
#pragma once

#include <string>

namespace kisera {

struct PictureText {
    static inline const std::string InvalidBitmap = "ビットマップイメージが不正です";
};

} // namespace kisera
