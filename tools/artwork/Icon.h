// The program's icon: a white one-pixel outline of a small figure on black.
#pragma once

#include "Canvas.h"

namespace artwork {

class Icon {
public:
    static constexpr int Width = 34;
    static constexpr int Height = 31;

    // The 34 × 31 icon itself.
    static Canvas original();
    // The same figure centred on a square of `size` pixels, lines thickened to scale.
    static Canvas square(int size);

private:
    static Canvas draw(int width, int height, double scale, double offsetX, double offsetY);
};

} // namespace artwork
