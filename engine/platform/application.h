#pragma once
// Application: what the game asks of the program around it: to end after the current frame, and
// to open a web address in the system's browser (handed to the platform directly, never through
// a shell). Headless runs only log the address.

#include <string>

namespace rezo {

class Application {
public:
    // Ends the frame loop once the current frame is done.
    static void Quit();
    static bool quitRequested();
    // Forgets an earlier request (a new run of the frame loop).
    static void ClearQuit();

    // Whether `url` is an address the game may open: http or https, no spaces or control
    // characters, at most 2000 characters.
    static bool IsOpenableURL(const std::string& url);
    // Opens `url` in the browser when a window is open; logs "Opening URL: <url>" either way.
    // False (and a warning) for an address that is not openable or that the platform refused.
    static bool OpenURL(const std::string& url);
    // The last address OpenURL accepted (empty before any).
    static const std::string& lastOpenedURL();
};

}  // namespace rezo
