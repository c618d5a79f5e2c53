// Prints the pace of the first stars of a night with no clicks on the picture: "<star> <tick> <interval ms>".
#include "Game.h"
#include "GameView.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Only the interval matters here; every other operation does nothing.
class PaceView : public kisera::GameView {
public:
    int interval = 180;
    void loadPicture(const std::string&) override {}
    void repaintPicture() override {}
    void setWishVisible(kisera::Wish, bool) override {}
    void setWishPlace(kisera::Wish, int, int) override {}
    kisera::Colour wishColour(kisera::Wish) const override { return kisera::clYellow; }
    void setWishColour(kisera::Wish, kisera::Colour) override {}
    void setCaption(const std::string&) override {}
    void setTimerInterval(int milliseconds) override { interval = milliseconds; }
    void setTimerEnabled(bool) override {}
    void hideTitlePanel() override {}
};

} // namespace

int main(int argc, char* argv[])
{
    const int stars = argc > 1 ? std::atoi(argv[1]) : 10;
    PaceView view;
    kisera::Game game(view);
    game.initialise();
    game.Panel1Click();
    int found = 0;
    for (int tick = 1; found < stars; ++tick) {
        game.TimerTimer();
        if (game.StarFrame() == 1)
            std::printf("%d %d %d\n", ++found, tick, view.interval);
    }
    return 0;
}
