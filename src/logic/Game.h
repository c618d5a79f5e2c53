// The shooting-star game: rolls, the star's seven frames, the wishes and the clear.
#pragma once

#include "GameView.h"
#include "Generator.h"

#include <string>

namespace kisera {

// How fast a night's stars fly: as drawn, or slowed evenly for a player who follows by ear, so
// that each star's wishes stand at least `wishesStand` milliseconds (0: as drawn).
struct Pace {
    int wishesStand = 0;
    static constexpr Pace asDrawn() { return {}; }
    bool gentle() const { return wishesStand > 0; }
    bool operator==(const Pace&) const = default;
};

// Drives a GameView from ticks and clicks; never reads a clock. Every handler
// does its steps in order and stops where a view call throws Failure, leaving
// what it had already changed as it is; the Failure reaches the caller.
class Game {
public:
    static constexpr int NoStar = 10;   // StarFrame while no star is in flight
    static constexpr int LastFrame = 7;
    static constexpr int WishTop = 145; // the first row below the picture
    // The wishes stand this many frames. A gentle night's star frames last the longer of the drawn
    // 100 to 199 ms and this share of its pace's wishesStand; between stars the ticks keep the
    // drawn pace.
    static constexpr int StandingFrames = 6;

    static inline const std::string SkyPicture = ".\\dat\\0.bmp";
    static inline const std::string ClearPicture = ".\\dat\\cl.bmp";

    explicit Game(GameView& view);

    // Start-up: StarFrame idle, the empty sky, the wishes hidden, not cleared.
    void initialise();

    // Starts the night; `pace` holds for all of its stars.
    void Panel1Click(Pace pace = Pace::asDrawn());
    // The roll: also run at the start of every tick of an uncleared game.
    void Image1Click();
    void TimerTimer();
    void Label1Click() { wishClick(Wish::Label1); }
    void Label2Click() { wishClick(Wish::Label2); }
    void Label3Click() { wishClick(Wish::Label3); }

    int StarFrame() const { return starFrame_; }
    bool Cleared() const { return cleared_; }
    // For the tests, which follow the rolls without a window to show them.
    const Generator& generator() const { return generator_; }

private:
    // ".\dat\N.bmp" for frame N.
    static std::string framePicture(int frame);

    void wishClick(Wish wish);
    void endStar();

    GameView& view_;
    Generator generator_;
    int starFrame_ = NoStar;
    bool cleared_ = false;
    int starInterval() const;

    Pace pace_;
    int drawnInterval_ = 0; // the star in flight's drawn interval
};

} // namespace kisera
