// The main of a test program under Node: the tests may wait on the storage (Asyncify), and a main
// that waited has its return value dropped (and an exit() from it is taken for a failure by some
// Emscripten releases), so the result is handed to Node as the process's exit code, which it
// exits with once nothing is left to run.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

EM_JS(void, kisera_exit_code, (int code), { process.exitCode = code; });

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    kisera_exit_code(failed);
    return failed;
}
