// The shooting-star game.
#include "Game.h"

#include "Texts.h"

namespace kisera {

namespace {
constexpr int StarChance = 100;   // a star starts on one roll in this many
constexpr int PaceBase = 100;     // a star's pace: 100 to 199 ms
constexpr int WishStep = 20;      // the wishes stand on a 20-pixel grid
constexpr int WishSlots = 3;      // three places for each wish, not overlapping
} // namespace

Game::Game(GameView& view) : view_(view) {}

std::string Game::framePicture(int frame)
{
    return ".\\dat\\" + std::to_string(frame) + ".bmp";
}

void Game::initialise()
{
    starFrame_ = NoStar;
    view_.loadPicture(SkyPicture);
    for (Wish wish : AllWishes)
        view_.setWishVisible(wish, false);
    cleared_ = false;
}

void Game::Panel1Click(Pace pace)
{
    pace_ = pace;
    view_.hideTitlePanel();
    view_.setTimerEnabled(true);
}

void Game::Image1Click()
{
    if (starFrame_ <= LastFrame)
        return; // a star in flight consumes no numbers
    if (generator_.draw(StarChance) != 0)
        return;
    drawnInterval_ = generator_.draw(StarChance) + PaceBase;
    view_.setTimerInterval(starInterval());
    starFrame_ = 0;
    view_.loadPicture(SkyPicture);
    view_.setWishPlace(Wish::Label1, WishStep * generator_.draw(WishSlots), WishTop);
    view_.setWishPlace(Wish::Label2, WishStep * (generator_.draw(WishSlots) + WishSlots), WishTop);
    view_.setWishPlace(Wish::Label3, WishStep * (generator_.draw(WishSlots) + 2 * WishSlots), WishTop);
    for (Wish wish : AllWishes)
        view_.setWishVisible(wish, true);
}

void Game::TimerTimer()
{
    if (cleared_) {
        view_.setCaption(std::string(text::ClearCaption));
        view_.loadPicture(ClearPicture);
        return;
    }
    Image1Click();
    if (starFrame_ >= LastFrame)
        return;
    ++starFrame_;
    view_.loadPicture(framePicture(starFrame_));
    if (starFrame_ == LastFrame)
        endStar();
    view_.repaintPicture();
}

void Game::endStar()
{
    bool allMade = true;
    for (Wish wish : AllWishes)
        allMade = allMade && isMade(view_.wishColour(wish));
    if (allMade)
        cleared_ = true;
    for (Wish wish : AllWishes)
        view_.setWishVisible(wish, false);
    for (Wish wish : AllWishes)
        view_.setWishColour(wish, clYellow);
    starFrame_ = NoStar;
    if (pace_.gentle())
        view_.setTimerInterval(drawnInterval_); // the wait for the next star as the mouse's night has it
}

int Game::starInterval() const
{
    const int gentle = (pace_.wishesStand + StandingFrames - 1) / StandingFrames;
    return pace_.gentle() && gentle > drawnInterval_ ? gentle : drawnInterval_;
}

void Game::wishClick(Wish wish)
{
    view_.setWishColour(wish, clWhite);
}

} // namespace kisera
