// The buffer the sound output asks of PulseAudio: ours, unless the user set one.
#include "sound/Out123Output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kisera {
namespace {

TEST(Out123OutputTest, RequestsItsBufferUnlessTheUserSetOne)
{
    struct Case {
        std::optional<std::string> before; // nullopt: not set
        std::string after;
    };
    const Case cases[] = {
        {std::nullopt, "1000"},
        {"300", "300"},
        {"", ""}, // set, if empty: libpulse then uses its default, as the user asked
    };
    for (const auto& c : cases) {
        if (c.before)
            ::setenv("PULSE_LATENCY_MSEC", c.before->c_str(), 1);
        else
            ::unsetenv("PULSE_LATENCY_MSEC");
        Out123Output::requestBuffer();
        const char* value = std::getenv("PULSE_LATENCY_MSEC");
        EXPECT_EQ(value ? std::string(value) : "(unset)", c.after) << (c.before ? *c.before : "(unset)");
    }
    ::unsetenv("PULSE_LATENCY_MSEC");
}

} // namespace
} // namespace kisera
