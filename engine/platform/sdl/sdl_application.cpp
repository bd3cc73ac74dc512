#include "engine/platform/application.h"

#include "engine/core/log.h"

#include "engine/platform/sdl/sdl_library.h"

namespace rezo {
namespace {

bool quit = false;
std::string lastURL;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void Application::Quit() { quit = true; }
bool Application::quitRequested() { return quit; }
void Application::ClearQuit() { quit = false; }

bool Application::IsOpenableURL(const std::string& url) {
    if (url.size() > 2000) return false;
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
    const size_t host = url.find("://") + 3;
    if (host >= url.size() || url[host] == '/') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Warning("not an address to open: " + url);
        return false;
    }
    Log::Info("Opening URL: " + url);
    lastURL = url;
    // The platform hands the address to the browser as one argument; no shell sees it.
    // Offscreen drawing (headless pictures) has no one to show a browser to.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && std::string(driver) != "offscreen" && SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("the browser could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Application::lastOpenedURL() { return lastURL; }

}  // namespace rezo
