// The work of one star frame's tick: the game's step, the bitmap's check and decoding, and the repaint.
#include "Unit1.h"

#include "boxes/ModalBox.h"
#include "pictures/PictureFile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A play folder made from the default data, as the current directory.
class PlayFolder {
public:
    PlayFolder()
    {
        char pattern[] = "/tmp/kisera-bench-XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array and
        // not a string literal.
        path_ = ::mkdtemp(pattern);
        fs::copy(KISERA_DATA_DIR, path_, fs::copy_options::recursive);
        // Relative names such as the one DecodeFrame reads are looked up from here.
        fs::current_path(path_);
    }
    ~PlayFolder() { fs::remove_all(path_); }

private:
    fs::path path_;
};

void startStar(TForm1& form)
{
    while (form.form().game().StarFrame() != 0)
        form.form().Image1Click();
}

void FrameTick(benchmark::State& state)
{
    // Declared before the form and so destroyed after it: the folder outlasts everything the form
    // does in its destructor.
    PlayFolder folder;
    TForm1 form;
    form.form().hideTitlePanel();
    // A hidden widget's repaint() paints nothing, so the form must be shown for the repaint to
    // count in the tick.
    form.show();
    QApplication::processEvents();
    startStar(form);
    for (auto _ : state) {
        form.form().TimerTimer();
        // The tick that ends a star is timed; starting the next one is not.
        if (form.form().game().StarFrame() == kisera::Game::NoStar) {
            state.PauseTiming();
            startStar(form);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(FrameTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first showing of a frame: reading, checking, decoding and stretching, with nothing reused.
void DecodeFrame(benchmark::State& state)
{
    PlayFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(kisera::PictureFile::read(".\\dat\\3.bmp"));
}
BENCHMARK(DecodeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The form stays hidden here. A tick that brings up a star is still timed, but the rest of that
// star is played out with the clock paused, so the next timed tick again starts without one.
void IdleTick(benchmark::State& state)
{
    PlayFolder folder;
    TForm1 form;
    form.form().hideTitlePanel();
    for (auto _ : state) {
        form.form().TimerTimer();
        if (form.form().game().StarFrame() != kisera::Game::NoStar) {
            state.PauseTiming();
            while (form.form().game().StarFrame() != kisera::Game::NoStar)
                form.form().TimerTimer();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(IdleTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char* argv[])
{
    // Set before the QApplication is made, which reads it then; a platform chosen by the caller is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    kisera::ModalBox::setApplicationTitle(QStringLiteral("ノモリア"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
