// Prints every text a screen reader can say of the program, as said, for readings_test.py.
//
// One line a text: its kind, the text as said, and its reading from text::Readings ("?" if the
// table has none). "name": a control's or window's name, which the screen reader follows with
// its role; "words": the last words of what it says at once (a description, an announcement, a
// box's text). Texts that hold the player's data (a file's path, a line of the counter file) or
// the system's reason are printed with sample data in Japanese: the data itself is said as it is.
#include "SpokenText.h"
#include "Texts.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using kisera::SpokenText;
namespace text = kisera::text;

void print(std::string_view kind, const std::string& said)
{
    std::string core = said;
    const std::string_view pause = "　";
    while (core.size() >= pause.size() && std::string_view(core).substr(core.size() - pause.size()) == pause)
        core.resize(core.size() - pause.size());
    const auto found = std::find_if(std::begin(text::Readings), std::end(text::Readings),
                                    [&core](const text::Reading& r) { return r.said == core; });
    std::cout << kind << '\t' << said << '\t' << (found == std::end(text::Readings) ? "?" : found->kana) << '\n';
}

void name(std::string_view shown)
{
    print("name", SpokenText::of(shown));
}

void words(std::string_view shown)
{
    print("words", SpokenText::lastWords(shown));
}

} // namespace

int main()
{
    for (std::string_view shown : {text::FormCaption, text::ClearCaption, text::TitleCaption, text::WishCaption,
                                   text::PictureName, text::ApplicationTitle, text::PressAction})
        name(shown);
    for (std::string_view shown : {text::TitleDescription, text::WishMade, text::StarGone, text::ClearCaption,
                                   text::Milestone5, text::Milestone10, text::Milestone15, text::Milestone20,
                                   text::ClosingWish, text::ClosingDawn})
        words(shown);
    for (int n = 1; n <= 3; ++n)
        words(text::starArrived(n));
    for (int n = 0; n <= 2; ++n)
        words(text::wishMade(n));
    // The failure report ends each with a full stop.
    for (std::string_view shown : {text::ReadError, text::WriteError, text::InvalidBitmap, text::TimerRefused,
                                   text::NoMediaDevice, text::UnknownError, text::OutOfMemory})
        words(std::string(shown) + ".");
    // With sample data where the player's or the system's would be.
    words(text::cannotOpen("夜空", "流れ星") + ".");
    words(text::cannotCreate("夜空", "流れ星") + ".");
    words(text::indexOutOfRange(5) + ".");
    words(text::notAnInteger("夜") + ".");
    return 0;
}
