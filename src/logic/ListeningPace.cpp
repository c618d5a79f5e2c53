// The pace of a night followed by ear.
#include "ListeningPace.h"

#include "SpokenText.h"
#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kisera {

namespace {

// Morae and pauses of a reading in katakana (UTF-8): every kana but the small ones (which join the
// one before) is a mora; 、 is a pause.
struct Count {
    int morae = 0;
    int pauses = 0;
};

Count count(std::string_view kana)
{
    static constexpr std::string_view Small[] = {"ャ", "ュ", "ョ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ヮ"};
    static constexpr std::string_view Pause = "、";
    Count counted;
    std::size_t at = 0;
    while (at < kana.size()) {
        // One character: a lead byte and its continuation bytes.
        std::size_t length = 1;
        while (at + length < kana.size() && (static_cast<unsigned char>(kana[at + length]) & 0xC0) == 0x80)
            ++length;
        const std::string_view character = kana.substr(at, length);
        at += length;
        if (character == Pause)
            ++counted.pauses;
        else if (std::find(std::begin(Small), std::end(Small), character) == std::end(Small))
            ++counted.morae;
    }
    return counted;
}

} // namespace

int ListeningPace::voiceMs(std::initializer_list<std::string_view> words)
{
    Count total;
    for (std::string_view word : words) {
        const std::string said = SpokenText::of(word);
        const auto found = std::find_if(std::begin(text::Readings), std::end(text::Readings),
                                        [&said](const text::Reading& r) { return r.said == said; });
        if (found == std::end(text::Readings))
            throw std::logic_error("no reading for " + said);
        const Count counted = count(found->kana);
        total.morae += counted.morae;
        total.pauses += counted.pauses;
    }
    total.pauses += static_cast<int>(words.size()) - 1;
    return VoiceFixedMs + static_cast<int>(std::lround(VoicePerMoraMs * total.morae)) + VoicePerPauseMs * total.pauses;
}

Pace ListeningPace::gentle()
{
    // As a screen reader says them, each line one utterance: it says a control's description, and
    // a notification's text, as an utterance of their own, and ends its own words with a full
    // stop, which the voice reads out; the program's end with a pause instead.
    const std::string star = text::starArrived(WishCount);
    const std::string allMade = text::wishMade(0);
    // A later star may come as soon as the one before has gone, while the window's name and the
    // star gone are still being said: they come before its words instead of the key's name.
    const int starGone = VoiceLatencyMs * 3 + voiceMs({text::FormCaption, "フレーム", "ピリオド"}) +
                         voiceMs({"通知", "ピリオド"}) + voiceMs({text::StarGone});
    const int before = std::max(VoiceLatencyMs + voiceMs({"return"}), starGone);
    const int wishWords = VoiceLatencyMs * 2 + voiceMs({text::WishCaption, "プッシュボタン", "ピリオド"}) + voiceMs({star});
    const int player = ReactionMs + 2 * KeyGapMs;
    const int lastPress = VoiceLatencyMs * 3 + voiceMs({"return"}) + voiceMs({"通知", "ピリオド"}) +
                          voiceMs({allMade});
    return Pace{before + wishWords + player + lastPress + SlackMs};
}

} // namespace kisera
