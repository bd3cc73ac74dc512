/*
 * Redirects ordinary-looking SDL and mixer calls to functions found at run time. SDL's headers
 * come first and supply the types; the function list then generates one accessor for each name,
 * and the defines at the end replace the names themselves with calls to those accessors. The first
 * use of a name goes accessor, Function, Open, dlsym; later uses only read the stored pointer. The
 * order of these parts matters, because the accessors must be generated while the SDL names still
 * mean SDL's own declarations.
 */
#pragma once
// SdlLibrary: SDL and SDL_mixer are opened on their first call, not when the program starts. A
// headless run never calls them, so it never loads them and the dozens of libraries they bring
// (display servers, sound servers, codecs), which were most of the program's start-up time.
// Every file that calls SDL includes this header instead of <SDL.h> / <SDL_mixer.h>; each call
// goes through a pointer looked up once.

#include <SDL.h>
#include <SDL_mixer.h>

namespace rezo::sdl {

// These names are handed to dlopen as they are, and Find tells the libraries apart by comparing
// text with kMixer; any other name is taken as SDL.
inline constexpr const char* kSdl = "libSDL2-2.0.so.0";
inline constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

// Opens the library (once); false, with the loader's reason, when it cannot be opened.
bool Open(const char* library, const char** why = nullptr);
// Whether the library is loaded already; unlike Open, asking never loads it, which is what WasInit
// below depends on.
bool IsOpen(const char* library);
// The function of that name; a library or name that cannot be found stops the program with a
// message (as a missing library would have stopped it at start).
void* Function(const char* library, const char* name);

}  // namespace rezo::sdl

// Makes the accessor for one function. decltype only reads the declared type, so nothing here
// needs the library when linking, and a call through the pointer is still checked against SDL's
// real signature. The static is set on the first call, under the language's own guard against two
// threads doing it at once, and being in an inline function it is shared by all source files. The
// name is turned into text by #fn, so it must be spelled exactly as the library exports it.
#define REZO_SDL_FUNCTION(library, fn)                                                                  \
    inline decltype(&::fn) rezo_sdl_##fn() {                                                            \
        static const auto f = reinterpret_cast<decltype(&::fn)>(::rezo::sdl::Function(library, #fn)); \
        return f;                                                                                       \
    }

// The one list of functions reached this way, each with the library that exports it; X is the
// macro applied to each entry. A new function needs an entry here and a matching define at the end
// of the header. With the entry alone, calls would still name SDL's own function and need the
// library at link time; with the define alone, the accessor would not exist.
#define REZO_SDL_FUNCTIONS(X)            \
    X(kSdl, SDL_CreateWindow)            \
    X(kSdl, SDL_Delay)                   \
    X(kSdl, SDL_DestroyWindow)           \
    X(kSdl, SDL_GameControllerClose)     \
    X(kSdl, SDL_GameControllerGetAttached) \
    X(kSdl, SDL_GameControllerGetAxis)   \
    X(kSdl, SDL_GameControllerGetButton) \
    X(kSdl, SDL_GameControllerGetJoystick) \
    X(kSdl, SDL_GameControllerName)      \
    X(kSdl, SDL_GameControllerOpen)      \
    X(kSdl, SDL_GameControllerUpdate)    \
    X(kSdl, SDL_GetCurrentDisplayMode)   \
    X(kSdl, SDL_GetCurrentVideoDriver)   \
    X(kSdl, SDL_GetError)                \
    X(kSdl, SDL_GetPerformanceCounter)   \
    X(kSdl, SDL_GetPerformanceFrequency) \
    X(kSdl, SDL_GetWindowDisplayIndex)   \
    X(kSdl, SDL_GetWindowFlags)          \
    X(kSdl, SDL_GetWindowSize)           \
    X(kSdl, SDL_GL_CreateContext)        \
    X(kSdl, SDL_GL_DeleteContext)        \
    X(kSdl, SDL_GL_GetCurrentContext)    \
    X(kSdl, SDL_GL_GetDrawableSize)      \
    X(kSdl, SDL_GL_SetAttribute)         \
    X(kSdl, SDL_GL_SetSwapInterval)      \
    X(kSdl, SDL_GL_SwapWindow)           \
    X(kSdl, SDL_InitSubSystem)           \
    X(kSdl, SDL_IsGameController)        \
    X(kSdl, SDL_JoystickAttachVirtualEx) \
    X(kSdl, SDL_JoystickClose)           \
    X(kSdl, SDL_JoystickDetachVirtual)   \
    X(kSdl, SDL_JoystickGetDeviceInstanceID) \
    X(kSdl, SDL_JoystickInstanceID)      \
    X(kSdl, SDL_JoystickOpen)            \
    X(kSdl, SDL_JoystickSetVirtualAxis)  \
    X(kSdl, SDL_JoystickSetVirtualButton) \
    X(kSdl, SDL_memset)                  \
    X(kSdl, SDL_NumJoysticks)            \
    X(kSdl, SDL_OpenURL)                 \
    X(kSdl, SDL_PollEvent)               \
    X(kSdl, SDL_QuitSubSystem)           \
    X(kSdl, SDL_SetWindowFullscreen)     \
    X(kSdl, SDL_SetWindowPosition)       \
    X(kSdl, SDL_SetWindowSize)           \
    X(kSdl, SDL_ShowCursor)              \
    X(kSdl, SDL_WasInit)                 \
    X(kMixer, Mix_CloseAudio)            \
    X(kMixer, Mix_HookMusic)             \
    X(kMixer, Mix_OpenAudio)             \
    X(kMixer, Mix_QuerySpec)

namespace rezo::sdl::fn {
// Expands to one accessor for each entry, such as rezo_sdl_SDL_Delay. This has to stay above the
// defines below: after them, the name inside decltype would itself be replaced and the accessor
// would no longer compile.
REZO_SDL_FUNCTIONS(REZO_SDL_FUNCTION)

// Nothing was started in a library that was never opened.
inline Uint32 WasInit(Uint32 flags) { return IsOpen(kSdl) ? rezo_sdl_SDL_WasInit()(flags) : 0; }
}  // namespace rezo::sdl::fn

// Each name becomes a call that returns the pointer, and the arguments written by the caller then
// apply to that pointer: SDL_Delay(10) turns into rezo_sdl_SDL_Delay()(10). The defines take no
// parameters, so a name used without arguments gives the pointer itself. Because SDL's headers
// were included above, their include guards keep a later include from having its declarations
// rewritten.
#define SDL_CreateWindow ::rezo::sdl::fn::rezo_sdl_SDL_CreateWindow()
#define SDL_Delay ::rezo::sdl::fn::rezo_sdl_SDL_Delay()
#define SDL_DestroyWindow ::rezo::sdl::fn::rezo_sdl_SDL_DestroyWindow()
#define SDL_GameControllerClose ::rezo::sdl::fn::rezo_sdl_SDL_GameControllerClose()
#define SDL_GameControllerGetAttached ::rezo::sdl::fn::rezo_sdl_SDL_GameControllerGetAttached()
#define SDL_GameControllerGetAxis ::rezo::sdl::fn::rezo_sdl_SDL_GameControllerGetAxis()
#define SDL_GameControllerGetButton ::rezo::sdl::fn::rezo_sdl_SDL_GameControllerGetButton()
#define SDL_GameControllerGetJoystick ::rezo::sdl::fn::rezo_sdl_SDL_GameControllerGetJoystick()
#define SDL_GameControllerName ::rezo::sdl::fn::rezo_sdl_SDL_GameControllerName()
#define SDL_GameControllerOpen ::rezo::sdl::fn::rezo_sdl_SDL_GameControllerOpen()
#define SDL_GameControllerUpdate ::rezo::sdl::fn::rezo_sdl_SDL_GameControllerUpdate()
#define SDL_GetCurrentDisplayMode ::rezo::sdl::fn::rezo_sdl_SDL_GetCurrentDisplayMode()
#define SDL_GetCurrentVideoDriver ::rezo::sdl::fn::rezo_sdl_SDL_GetCurrentVideoDriver()
#define SDL_GetError ::rezo::sdl::fn::rezo_sdl_SDL_GetError()
#define SDL_GetPerformanceCounter ::rezo::sdl::fn::rezo_sdl_SDL_GetPerformanceCounter()
#define SDL_GetPerformanceFrequency ::rezo::sdl::fn::rezo_sdl_SDL_GetPerformanceFrequency()
#define SDL_GetWindowDisplayIndex ::rezo::sdl::fn::rezo_sdl_SDL_GetWindowDisplayIndex()
#define SDL_GetWindowFlags ::rezo::sdl::fn::rezo_sdl_SDL_GetWindowFlags()
#define SDL_GetWindowSize ::rezo::sdl::fn::rezo_sdl_SDL_GetWindowSize()
#define SDL_GL_CreateContext ::rezo::sdl::fn::rezo_sdl_SDL_GL_CreateContext()
#define SDL_GL_DeleteContext ::rezo::sdl::fn::rezo_sdl_SDL_GL_DeleteContext()
#define SDL_GL_GetCurrentContext ::rezo::sdl::fn::rezo_sdl_SDL_GL_GetCurrentContext()
#define SDL_GL_GetDrawableSize ::rezo::sdl::fn::rezo_sdl_SDL_GL_GetDrawableSize()
#define SDL_GL_SetAttribute ::rezo::sdl::fn::rezo_sdl_SDL_GL_SetAttribute()
#define SDL_GL_SetSwapInterval ::rezo::sdl::fn::rezo_sdl_SDL_GL_SetSwapInterval()
#define SDL_GL_SwapWindow ::rezo::sdl::fn::rezo_sdl_SDL_GL_SwapWindow()
#define SDL_InitSubSystem ::rezo::sdl::fn::rezo_sdl_SDL_InitSubSystem()
#define SDL_IsGameController ::rezo::sdl::fn::rezo_sdl_SDL_IsGameController()
#define SDL_JoystickAttachVirtualEx ::rezo::sdl::fn::rezo_sdl_SDL_JoystickAttachVirtualEx()
#define SDL_JoystickClose ::rezo::sdl::fn::rezo_sdl_SDL_JoystickClose()
#define SDL_JoystickDetachVirtual ::rezo::sdl::fn::rezo_sdl_SDL_JoystickDetachVirtual()
#define SDL_JoystickGetDeviceInstanceID ::rezo::sdl::fn::rezo_sdl_SDL_JoystickGetDeviceInstanceID()
#define SDL_JoystickInstanceID ::rezo::sdl::fn::rezo_sdl_SDL_JoystickInstanceID()
#define SDL_JoystickOpen ::rezo::sdl::fn::rezo_sdl_SDL_JoystickOpen()
#define SDL_JoystickSetVirtualAxis ::rezo::sdl::fn::rezo_sdl_SDL_JoystickSetVirtualAxis()
#define SDL_JoystickSetVirtualButton ::rezo::sdl::fn::rezo_sdl_SDL_JoystickSetVirtualButton()
// Needed although it looks like a plain helper: SDL's own clearing macros, such as SDL_zero,
// expand to SDL_memset.
#define SDL_memset ::rezo::sdl::fn::rezo_sdl_SDL_memset()
#define SDL_NumJoysticks ::rezo::sdl::fn::rezo_sdl_SDL_NumJoysticks()
#define SDL_OpenURL ::rezo::sdl::fn::rezo_sdl_SDL_OpenURL()
#define SDL_PollEvent ::rezo::sdl::fn::rezo_sdl_SDL_PollEvent()
#define SDL_QuitSubSystem ::rezo::sdl::fn::rezo_sdl_SDL_QuitSubSystem()
#define SDL_SetWindowFullscreen ::rezo::sdl::fn::rezo_sdl_SDL_SetWindowFullscreen()
#define SDL_SetWindowPosition ::rezo::sdl::fn::rezo_sdl_SDL_SetWindowPosition()
#define SDL_SetWindowSize ::rezo::sdl::fn::rezo_sdl_SDL_SetWindowSize()
#define SDL_ShowCursor ::rezo::sdl::fn::rezo_sdl_SDL_ShowCursor()
// No empty parentheses here, unlike its neighbours: WasInit takes the flags itself rather than
// returning a pointer. Asking before SDL is loaded therefore gives 0 and loads nothing, where the
// generated accessor would have opened the library.
#define SDL_WasInit ::rezo::sdl::fn::WasInit
// The first of these to run opens SDL too, since Open loads it before the mixer.
#define Mix_CloseAudio ::rezo::sdl::fn::rezo_sdl_Mix_CloseAudio()
#define Mix_HookMusic ::rezo::sdl::fn::rezo_sdl_Mix_HookMusic()
#define Mix_OpenAudio ::rezo::sdl::fn::rezo_sdl_Mix_OpenAudio()
#define Mix_QuerySpec ::rezo::sdl::fn::rezo_sdl_Mix_QuerySpec()
