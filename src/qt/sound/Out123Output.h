// The sound output of libout123: PulseAudio (or PipeWire's PulseAudio server), then ALSA.
#pragma once

#include "sound/SoundOutput.h"

struct out123_struct;

namespace kisera {

class Out123Output : public SoundOutput {
public:
    // The output modules asked for, in order: real outputs only, never a file or stdout.
    static inline const char* const Modules = "pulse,alsa";
    // The name sound servers and volume mixers list the stream under.
    static inline const char* const StreamName = "Kisera";
    // The buffer asked of PulseAudio, in milliseconds of sound, in libpulse's own variable.
    // libout123 leaves PulseAudio's buffer to libpulse and has no setting for it; libpulse's
    // default (250 ms, of which the stream holds 145 ms) runs dry whenever the playback thread
    // or the sound server waits a tenth of a second on a busy machine. A second (the stream then
    // holds 0.52 s) keeps the tune whole beside a build and starts it as soon
    // (docs/PERFORMANCE.md, "The music on a busy machine").
    static inline const char* const BufferVariable = "PULSE_LATENCY_MSEC";
    static inline const char* const BufferMilliseconds = "1000";

    // Asks for that buffer for every stream the program opens; a buffer the user set in the
    // environment is kept. Call before any other thread starts: the environment is not safe to
    // change while another thread may read it.
    static void requestBuffer();

    Out123Output();
    ~Out123Output() override;
    Out123Output(const Out123Output&) = delete;
    Out123Output& operator=(const Out123Output&) = delete;

    bool start(long rate, int channels, int encoding) override;
    bool play(const unsigned char* data, std::size_t size) override;
    void drain() override;
    void drop() override;

    static SoundOutputFactory factory();

private:
    out123_struct* handle_;
};

} // namespace kisera
