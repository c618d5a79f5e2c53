// A view for driving the game without a window: it keeps the state and logs every call.
#pragma once

#include "GameView.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace kisera::test {

class RecordingView : public GameView {
public:
    struct WishState {
        bool visible = true; // the wishes are created visible
        int left = 0;
        int top = 0;
        Colour colour = clYellow;
    };

    void loadPicture(const std::string& path) override;
    void repaintPicture() override;
    void setWishVisible(Wish wish, bool visible) override;
    void setWishPlace(Wish wish, int left, int top) override;
    Colour wishColour(Wish wish) const override;
    void setWishColour(Wish wish, Colour colour) override;
    void setCaption(const std::string& text) override;
    void setTimerInterval(int milliseconds) override;
    void setTimerEnabled(bool enabled) override;
    void hideTitlePanel() override;

    const WishState& wish(Wish w) const { return wishes[static_cast<int>(w)]; }
    // The log since the last call, then cleared.
    std::vector<std::string> takeLog();

    std::set<std::string> missingPictures; // loading these throws, like a missing file
    bool refuseTimer = false;

    std::string picture;   // the last picture loaded
    std::string painted;   // what the last immediate repaint showed
    std::string caption = "キセラ　1.3";
    int interval = 180;
    bool enabled = false;
    bool panelShown = true;
    std::array<WishState, WishCount> wishes{};
    std::vector<std::string> log;
};

} // namespace kisera::test
