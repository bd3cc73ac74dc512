#pragma once
// Mesa keeps some allocations for the life of its driver; when a window's teardown unloads the
// driver, the leak checker of sanitizer builds reports them. Tests that open a window call
// KeepGlDriverLoaded first: holding the libraries open keeps those allocations reachable.

#include <dlfcn.h>

namespace rezo::testing {

inline void KeepGlDriverLoaded() {
    static const bool loaded = [] {
        dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_GLOBAL);
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL);
        return true;
    }();
    (void)loaded;
}

}  // namespace rezo::testing
