// The default music.
#include "Melody.h"

#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace artwork {

namespace {

// Synthesises a short piece sample by sample and encodes it as MP3. Melody::render() lays pads,
// bass and tune into one dry buffer, to which bell() and pad() add so that notes may overlap, then
// mixes in reverb() of the whole buffer, levels it and fades both ends. Chords are placed by bar
// number and the tune by a running time, so the two stay together only while tune() adds up to
// four beats for each entry in Changes. Melody::mp3() then takes the finished samples.
constexpr double Tempo = 76;               // beats a minute
constexpr double Beat = 60.0 / Tempo;      // seconds
constexpr int BeatsPerBar = 4;
constexpr int IntroBars = 2;

struct Note {
    int pitch; // MIDI number; 0 is a rest
    double beats;
};

// Chords as their three MIDI notes, low register.
constexpr std::array<int, 3> C{48, 52, 55}, Am{45, 48, 52}, F{41, 45, 48}, G{43, 47, 50};

// Sixteen bars a verse: two phrases over the changes, the second higher; then the first again.
const std::vector<std::array<int, 3>> Changes = {
    C, Am, F, G, C, Am, F, G,   // verse
    Am, F, C, G, Am, F, C, G,   // the higher phrase
    C, Am, F, G, C, Am, F, C,   // verse, coming home
};

// The verse's first seven bars; its last bar is the phrase's own.
const std::vector<Note> Verse = {
    {76, 1}, {79, 0.5}, {81, 0.5}, {79, 1}, {76, 1},
    {72, 1.5}, {74, 0.5}, {76, 2},
    {69, 1}, {72, 1}, {74, 1}, {72, 1},
    {74, 3}, {0, 1},
    {76, 1}, {79, 0.5}, {81, 0.5}, {84, 1}, {81, 1},
    {79, 1.5}, {76, 0.5}, {74, 1}, {72, 1},
    {74, 1}, {76, 1}, {79, 1}, {76, 0.5}, {74, 0.5},
};

const std::vector<Note> HigherPhrase = {
    {81, 2}, {79, 1}, {76, 1},
    {81, 1}, {84, 1}, {81, 1}, {79, 1},
    {76, 2}, {79, 1}, {76, 1},
    {74, 1}, {76, 0.5}, {74, 0.5}, {71, 2},
    {72, 1}, {76, 1}, {81, 2},
    {79, 1}, {81, 1}, {84, 1}, {86, 1},
    {88, 2}, {86, 1}, {84, 1},
    {86, 3}, {0, 1},
};

// The verse leaving the tonic open, the higher phrase, then the verse coming home.
std::vector<Note> tune()
{
    // Seven bars of Verse plus one closing bar, eight of HigherPhrase, then seven plus one again:
    // 24 bars or 96 beats, matching the 24 chords in Changes. A changed note length must be made
    // up within its phrase, or everything after it slips against the chords.
    std::vector<Note> notes = Verse;
    notes.insert(notes.end(), {{74, 2}, {0, 2}});
    notes.insert(notes.end(), HigherPhrase.begin(), HigherPhrase.end());
    notes.insert(notes.end(), Verse.begin(), Verse.end());
    notes.push_back({72, 4});
    return notes;
}

double frequency(double pitch)
{
    // Equal temperament around A = 440 Hz at note 69; twelve steps double the frequency, so 81
    // gives 880 Hz.
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// A soft, bell-like piano: a few partials that fade at different speeds.
void bell(std::vector<float>& out, double start, double seconds, int pitch, double volume)
{
    const double f = frequency(pitch);
    const std::size_t first = static_cast<std::size_t>(start * Melody::SampleRate);
    // The extra 1.6 seconds hold the release, which has fallen to exp(-9.6), about 0.00007, when
    // the loop stops, so the cut is not heard. Whatever would run past the end of the buffer is
    // dropped.
    const std::size_t count = static_cast<std::size_t>((seconds + 1.6) * Melody::SampleRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Melody::SampleRate;
        // A 6 ms ramp from zero. The third partial has a phase offset and so does not start at
        // zero; without the ramp each note would begin with a click.
        const double attack = std::min(1.0, t / 0.006);
        const double release = t < seconds ? 1.0 : std::exp(-(t - seconds) * 6);
        const double w = 2 * M_PI * f * t;
        const double tone = std::sin(w) * std::exp(-t * 1.3) + 0.35 * std::sin(2 * w) * std::exp(-t * 3.0) +
                            0.12 * std::sin(3 * w + 0.3) * std::exp(-t * 5.5);
        out[first + i] += static_cast<float>(volume * attack * release * tone);
    }
}

// A slow, warm chord: two slightly detuned sines a note, swelling in and out.
void pad(std::vector<float>& out, double start, double seconds, const std::array<int, 3>& chord, double volume)
{
    const std::size_t first = static_cast<std::size_t>(start * Melody::SampleRate);
    const std::size_t count = static_cast<std::size_t>((seconds + 1.0) * Melody::SampleRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Melody::SampleRate;
        // The swell takes 0.7 seconds and the release runs on for up to a second after the chord's
        // time, so one chord fades while the next rises.
        const double envelope = std::min(1.0, t / 0.7) * (t < seconds ? 1.0 : std::exp(-(t - seconds) * 4));
        double sum = 0;
        for (int pitch : chord) {
            // One octave above the written chord. The two sines differ by 0.3 per cent, so at 220
            // Hz they beat about 0.66 times a second, which gives the slow movement.
            const double f = frequency(pitch + 12);
            sum += std::sin(2 * M_PI * f * 1.0015 * t) + std::sin(2 * M_PI * f * 0.9985 * t);
        }
        out[first + i] += static_cast<float>(volume * envelope * sum);
    }
}

// A small room: four combs and two all-passes (Schroeder's reverberator).
std::vector<float> reverb(const std::vector<float>& dry)
{
    std::vector<float> wet(dry.size(), 0.0f);
    // The combs run side by side on the dry signal, each adding a quarter to the result. Their
    // lengths differ so that the echoes do not pile up at the same moments. The shortest is 1422
    // samples, so the first echo comes after about 32 ms and the result holds no direct sound; the
    // caller mixes that in itself.
    for (int delay : {1557, 1617, 1491, 1422}) {
        std::vector<float> line(static_cast<std::size_t>(delay), 0.0f);
        std::size_t at = 0;
        for (std::size_t i = 0; i < dry.size(); ++i) {
            const float out = line[at];
            // Each trip round the line keeps 80 per cent, so an echo falls below a thousandth
            // after 31 trips, roughly a second. A factor of 1 or more would never die away.
            line[at] = dry[i] + out * 0.8f;
            wet[i] += out * 0.25f;
            at = (at + 1) % line.size();
        }
    }
    // These run one after the other, in place, each working on the output of the one before.
    for (int delay : {225, 556}) {
        std::vector<float> line(static_cast<std::size_t>(delay), 0.0f);
        std::size_t at = 0;
        for (float& sample : wet) {
            const float delayed = line[at];
            // Kept because sample is overwritten before the line stores the input.
            const float input = sample;
            sample = -0.5f * input + delayed;
            line[at] = input + 0.5f * delayed;
            at = (at + 1) % line.size();
        }
    }
    return wet;
}

} // namespace

std::vector<float> Melody::render()
{
    const double bar = Beat * BeatsPerBar;
    const double songBars = static_cast<double>(Changes.size()) + IntroBars;
    // The five seconds after the last bar leave room for the long final chord, its release and the
    // reverb.
    std::vector<float> dry(static_cast<std::size_t>((songBars * bar + 5.0) * SampleRate), 0.0f);

    // The pad enters alone for two bars, holding the first chord.
    pad(dry, 0, IntroBars * bar, C, 0.035);
    for (std::size_t i = 0; i < Changes.size(); ++i) {
        const double start = (IntroBars + static_cast<double>(i)) * bar;
        const bool last = i + 1 == Changes.size();
        // The last chord is held two seconds longer and gets no second bass note, so the piece
        // comes to rest.
        pad(dry, start, last ? bar + 2.0 : bar, Changes[i], 0.035);
        // A soft bass on the first and third beats.
        bell(dry, start, Beat * 1.8, Changes[i][0] - 12, 0.22);
        if (!last)
            bell(dry, start + 2 * Beat, Beat * 1.8, Changes[i][0] - 12, 0.16);
    }
    double at = IntroBars * bar;
    for (const Note& note : tune()) {
        // A rest sounds nothing but still moves the time on. Notes are held for 92 per cent of
        // their length, which separates repeated pitches.
        if (note.pitch != 0)
            bell(dry, at, note.beats * Beat * 0.92, note.pitch, 0.3);
        at += note.beats * Beat;
    }

    const std::vector<float> wet = reverb(dry);
    std::vector<float> mixed(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i)
        mixed[i] = dry[i] * 0.8f + wet[i] * 0.35f;

    float peak = 0;
    for (float s : mixed)
        peak = std::max(peak, std::abs(s));
    const std::size_t fadeIn = SampleRate, fadeOut = 4 * SampleRate;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        // Scales the loudest sample to 0.8. The fades below only reduce it further, so the result
        // stays within the -1 to 1 that the encoder expects.
        float gain = 0.8f / peak;
        if (i < fadeIn)
            gain *= static_cast<float>(i) / fadeIn;
        // Written as a sum because the sizes are unsigned: subtracting fadeOut from a shorter
        // buffer would wrap round to a huge number.
        if (i + fadeOut > mixed.size())
            gain *= static_cast<float>(mixed.size() - i) / fadeOut;
        mixed[i] *= gain;
    }
    return mixed;
}

std::string Melody::mp3(const std::vector<float>& samples)
{
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, SampleRate);
    lame_set_out_samplerate(lame, SampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 2);
    // With the tag on, LAME puts a placeholder frame at the start that has to be filled in after
    // encoding; here the stream is plain audio frames.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0)
        throw std::runtime_error("lame_init_params failed");
    // LAME's worst-case output size for one call: 1.25 bytes a sample plus 7200.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200);
    const int n = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(),
                                                static_cast<int>(samples.size()), out.data(),
                                                static_cast<int>(out.size()));
    if (n < 0)
        throw std::runtime_error("lame_encode_buffer_ieee_float failed");
    // LAME holds back samples until a frame is full, so the end of the music comes out only here,
    // appended behind the first n bytes.
    const int tail = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    lame_close(lame);
    if (tail < 0)
        throw std::runtime_error("lame_encode_flush failed");
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n + tail));
}

} // namespace artwork
