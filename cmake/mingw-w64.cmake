# Cross-building the Windows program on Debian: 64-bit, mingw-w64's POSIX-threads compilers (the
# win32-threads ones have no std::thread or std::mutex), linked statically so that the program
# needs only Windows' own DLLs. Programs built here run under Wine for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KISERA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KISERA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KISERA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KISERA_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KISERA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Each test program runs in the Wine prefix of the test run (tools/wine/run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine/run.sh)
