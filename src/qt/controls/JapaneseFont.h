// The program's font: "ＭＳ Ｐゴシック" by name, or a Japanese proportional gothic in its place.
#pragma once

#include <QFont>

namespace kisera {

class JapaneseFont {
public:
    // A font whose characters are `pixelHeight` pixels high (internal leading not
    // counted), asked for as "ＭＳ Ｐゴシック", then IPAPGothic, then other
    // Japanese proportional gothics the system may have.
    static QFont make(int pixelHeight, bool bold = false);
};

} // namespace kisera
