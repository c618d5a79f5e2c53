// What a listening player is told, look by look, through a night's moments.
#include "Narration.h"

#include <gtest/gtest.h>

#include <vector>

namespace kisera {
namespace {

using Scene = Narration::Scene;

TEST(Narration, EachMomentIsSaidOnce)
{
    struct Step {
        Scene scene;
        std::optional<std::string> said;
    };
    const std::vector<Step> night = {
        {{false, 0, false}, std::nullopt},                        // idle rolls
        {{true, 3, false}, "流れ星です　願いは3つ"},
        {{true, 3, false}, std::nullopt},                         // frames go by
        {{true, 2, false}, "願いをかなえました　のこり2つ"},
        {{true, 2, false}, std::nullopt},                         // a made wish pressed again
        {{true, 0, false}, "願いをぜんぶかなえました"},           // two at once (mouse)
        {{false, 0, false}, "流れ星は行ってしまいました"},       // not judged a clear
        {{false, 0, false}, std::nullopt},
        {{true, 2, false}, "流れ星です　願いは2つ"},             // one was made after the last judgement
        {{true, 0, false}, "願いをぜんぶかなえました"},
        {{false, 0, true}, "クリア!"},
        {{false, 0, true}, std::nullopt},                         // the caption set again, tick after tick
    };
    Narration narration;
    for (std::size_t i = 0; i < night.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(narration.look(night[i].scene), night[i].said);
    }
}

} // namespace
} // namespace kisera
