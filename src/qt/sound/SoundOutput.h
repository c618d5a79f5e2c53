// Where the decoded music goes: a sound output that may block, used from the playback thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace kisera {

// Every call may block for as long as the sound system takes (a sound server that does not
// answer blocks for ever); the music player never waits on one without a bound.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Opens the output for this format (libmpg123's encoding codes). False: no sound.
    virtual bool start(long rate, int channels, int encoding) = 0;
    // Plays the bytes; false when the output took less than all of them.
    virtual bool play(const unsigned char* data, std::size_t size) = 0;
    // Waits until what was played has sounded.
    virtual void drain() = 0;
    // Throws away what has not sounded yet.
    virtual void drop() = 0;
};

// Makes a fresh output for each playback.
using SoundOutputFactory = std::function<std::unique_ptr<SoundOutput>()>;

} // namespace kisera
