// The platform the program asks Qt for: X11 only where Qt would look for a missing Wayland plugin.
#include "session/DisplayPlatform.h"

#include <gtest/gtest.h>

namespace kisera {
namespace {

TEST(DisplayPlatform, AsksForX11OnlyWhenWaylandWouldBeTriedWithoutItsPlugin)
{
    struct Case {
        const char* name;
        DisplayPlatform::Situation situation;
        const char* chosen;
    };
    const Case cases[] = {
        {"Wayland session, no plugin, X display", {false, true, false, true}, "xcb"},
        {"Wayland session with the plugin: native", {false, true, true, true}, ""},
        {"Wayland session, no plugin, no X display: Qt's own message", {false, true, false, false}, ""},
        {"QT_QPA_PLATFORM set: Qt's environment decides", {true, true, false, true}, ""},
        {"X11 session", {false, false, false, true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayPlatform::choose(c.situation), QString::fromLatin1(c.chosen));
    }
}

} // namespace
} // namespace kisera
