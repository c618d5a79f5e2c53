// Sanitizer builds: a loaded library stays mapped until LeakSanitizer's check at exit.
//
// Libraries that a program loads at run time and unloads before it exits take their symbols
// with them (Mesa's EGL unloads its driver when Qt's Wayland plugin terminates the display;
// out123 its output modules; ALSA what its configuration hooks loaded): a leak whose frames lie
// in one is reported from "<unknown module>", and no suppression can name it. Every executable
// of a build configured with KISERA_LIBRARIES_STAY_LOADED links this file and exports the
// definition below, which the dynamic linker binds ahead of the C library's for every library in
// the process. Nothing is unmapped, and no library's destructors run before the process ends; a
// later dlopen of the same library still gets the handle it had.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept
{
    return 0;
}
