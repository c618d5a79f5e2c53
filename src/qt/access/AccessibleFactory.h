// Accessible objects for our own widgets: Qt asks this factory before building its default ones.
#pragma once

namespace kisera {

class AccessibleFactory {
public:
    // Installs the factory once per process; later calls do nothing.
    static void install();
};

} // namespace kisera
