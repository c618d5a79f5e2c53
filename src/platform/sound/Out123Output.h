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
