/*
 * Loads the two libraries on demand and looks up functions in them. Function goes through Open,
 * which tries each library once and keeps the outcome, so a failed load is not tried again. IsOpen
 * only reads the handle and loads nothing.
 */
#include "engine/platform/sdl/sdl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace rezo::sdl {
namespace {

struct Library {
    const char* name;
    void* handle = nullptr;
    const char* error = nullptr;
    std::once_flag opened;
};

Library& Find(const char* name) {
    static Library sdl{kSdl}, mixer{kMixer};
    return std::strcmp(name, kMixer) == 0 ? mixer : sdl;
}

}  // namespace

bool Open(const char* name, const char** why) {
    Library& l = Find(name);
    // The mixer's turn opens SDL inside its own call_once; this cannot deadlock, as each library
    // has its own flag. If SDL fails, its reason becomes the mixer's.
    std::call_once(l.opened, [&l] {
        // The mixer's own SDL is this SDL; opened globally so that both see one copy.
        if (&l != &Find(kSdl) && !Open(kSdl, &l.error)) return;
        l.handle = dlopen(l.name, RTLD_NOW | RTLD_GLOBAL);
        if (!l.handle) l.error = dlerror();
    });
    if (why) *why = l.error;
    return l.handle != nullptr;
}

bool IsOpen(const char* name) {
    Library& l = Find(name);
    return l.handle != nullptr;
}

void* Function(const char* library, const char* name) {
    const char* why = nullptr;
    if (!Open(library, &why)) {
        std::fprintf(stderr, "rezo: cannot load %s: %s\n", library, why ? why : "unknown error");
        std::exit(1);
    }
    void* f = dlsym(Find(library).handle, name);
    if (!f) {
        std::fprintf(stderr, "rezo: %s has no %s\n", library, name);
        std::exit(1);
    }
    return f;
}

}  // namespace rezo::sdl
