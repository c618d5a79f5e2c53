// The sound output of libout123.
#include "sound/Out123Output.h"

#include <out123.h>

#include <cstdlib>

namespace kisera {

// A failed out123_new leaves the handle null; construction still succeeds, and start() then
// reports the failure by returning false.
Out123Output::Out123Output() : handle_(out123_new())
{
    if (handle_ != nullptr) {
        out123_param_int(handle_, OUT123_FLAGS, OUT123_QUIET);
        out123_param_string(handle_, OUT123_NAME, StreamName);
    }
}

Out123Output::~Out123Output()
{
    if (handle_ != nullptr)
        out123_del(handle_);
}

bool Out123Output::start(long rate, int channels, int encoding)
{
    // The order matters: out123_open picks the first module in the list that works, on its default
    // device (null), and only an opened handle can start a format.
    return handle_ != nullptr && out123_open(handle_, Modules, nullptr) == OUT123_OK &&
           out123_start(handle_, rate, channels, encoding) == OUT123_OK;
}

bool Out123Output::play(const unsigned char* data, std::size_t size)
{
    // libout123 returns the bytes it took, so 4096 of 8192 gives false; its parameter is a
    // non-const pointer, hence the cast.
    return out123_play(handle_, const_cast<unsigned char*>(data), size) == size;
}

void Out123Output::drain()
{
    out123_drain(handle_);
}

void Out123Output::drop()
{
    out123_drop(handle_);
}

void Out123Output::requestBuffer()
{
    ::setenv(BufferVariable, BufferMilliseconds, 0);
}

SoundOutputFactory Out123Output::factory()
{
    return [] { return std::make_unique<Out123Output>(); };
}

} // namespace kisera
