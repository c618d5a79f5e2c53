// The program's font.
#include "controls/JapaneseFont.h"

#include <QStringList>

namespace kisera {

// Builds the font from family names that Qt tries in the order listed, sized in pixels so that the
// screen's resolution does not change its height.
QFont JapaneseFont::make(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPAexGothic"), QStringLiteral("VL PGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Sans Serif")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

} // namespace kisera
