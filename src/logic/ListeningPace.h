// The pace of a night followed by ear: how long a Japanese voice takes to say the program's words.
#pragma once

#include "Game.h"

#include <initializer_list>
#include <string_view>

namespace kisera {

// Reckoned from the readings of text::Readings, so that every front end's screen-reader players
// get the same night (docs/ACCESSIBILITY.md has the measurements behind the figures).
class ListeningPace {
public:
    // Open JTalk's pace at a screen reader's usual rate, fitted to its own speech of the program's
    // texts: a fixed part for each utterance, one per mora and one per pause.
    static constexpr int VoiceFixedMs = 944;
    static constexpr double VoicePerMoraMs = 117.8;
    static constexpr int VoicePerPauseMs = 494;
    // From a text's reaching the speech server to its sound's end, beyond the sound itself: the
    // voice's synthesis and the sound server.
    static constexpr int VoiceLatencyMs = 250;
    // What a listening player needs to act: a reaction after the words, and a gap between presses.
    static constexpr int ReactionMs = 500;
    static constexpr int KeyGapMs = 400;
    // What a busy machine may add to all of it.
    static constexpr int SlackMs = 1000;

    // The pace of a night followed by ear: its wishes stand as long as a Japanese voice takes to
    // say what brings the first wish (what is still being said as the star comes: the panel's key,
    // or the window and the star before gone; then the wish, its role and the star), the player's
    // reaction and three presses, and what follows the last press (its key, the notification
    // saying every wish is made), so that the clear is said as it comes.
    static Pace gentle();
    // How long the voice takes to say `words`, each a text of text::Readings, in one utterance
    // with a pause between them. Throws std::logic_error for a text without a reading.
    static int voiceMs(std::initializer_list<std::string_view> words);
};

} // namespace kisera
