// The sound device on SDL2_mixer: opens the default output and hands SDL_mixer's music hook
// the engine's mix, converted to the device's format.
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_library.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace rezo {
namespace {

// Open runs once after construction, and the destructor undoes whichever stages it reached, as
// recorded in init_ and open_. The mixer holds a raw pointer to this object while the hook is set,
// so the object must stay at one address, and the engine it refers to must outlive it.
class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(AudioEngine& engine) : engine_(engine) {}
    // The hook goes first, so Fill can't be called on an object that is being torn down. This also
    // runs after a failed Open.
    ~SdlAudioDevice() override {
        if (open_) {
            Mix_HookMusic(nullptr, nullptr);
            Mix_CloseAudio();
        }
        if (init_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        const char* why = nullptr;
        if (!sdl::Open(sdl::kMixer, &why)) return Silent(why ? why : "no mixer library");
        // The sound drivers' own complaints (a line for each configuration step they try) are
        // kept off the terminal: the one line below says what it means.
        bool opened = false;
        std::string error;
        {
            // The inner block ends this redirection before Silent is called, so standard error is
            // back in place when the warning is logged.
            QuietStandardError quiet;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = SDL_GetError();
            } else {
                // Set before the mixer is tried, so that a failed Mix_OpenAudio still gets its
                // SDL_QuitSubSystem.
                init_ = true;
                if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
                    error = Mix_GetError();
                else
                    opened = true;
            }
        }
        if (!opened) return Silent(error);
        open_ = true;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The device may open with other settings than those requested, so Fill and sampleRate
        // work from what is reported here.
        Mix_QuerySpec(&frequency, &format, &channels);
        rate_ = frequency;
        channels_ = channels;
        format_ = format;
        if (format_ != AUDIO_S16SYS && format_ != AUDIO_F32SYS) {
            return Silent("the device wants a sample format the mixer does not write");
        }
        // Hooked last, because SDL's audio thread may call Fill at once and it reads rate_,
        // channels_ and format_.
        Mix_HookMusic(&SdlAudioDevice::Fill, this);
        return true;
    }

    int sampleRate() const override { return rate_; }

private:
    // Standard error goes to /dev/null while it lives.
    struct QuietStandardError {
        int saved = -1;
        QuietStandardError() {
            std::fflush(stderr);
            saved = dup(STDERR_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            // If either descriptor could not be had, standard error stays as it was.
            if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
            if (null >= 0) close(null);
        }
        ~QuietStandardError() {
            // Text still buffered is pushed out while the descriptor points to /dev/null; after
            // the dup2 it would reach the terminal.
            std::fflush(stderr);
            if (saved >= 0) {
                dup2(saved, STDERR_FILENO);
                close(saved);
            }
        }
    };

    static bool Silent(const std::string& why) {
        Log::Warning("no sound device (" + why + "): the game runs silent");
        return false;
    }

    // Runs on SDL's audio thread. The engine mixes into interleaved stereo floats, which are then
    // converted to the device's layout. With 16-bit stereo, 4096 bytes are 4096 / (2 * 2) = 1024
    // frames, so mix_ holds 2048 floats.
    static void Fill(void* self, Uint8* stream, int bytes) {
        auto* d = static_cast<SdlAudioDevice*>(self);
        const int sampleBytes = d->format_ == AUDIO_F32SYS ? 4 : 2;
        const int frames = bytes / (sampleBytes * d->channels_);
        d->mix_.assign(static_cast<size_t>(frames) * 2, 0.0f);
        d->engine_.Mix(d->mix_.data(), frames, d->rate_);
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < d->channels_; ++c) {
                // Channels past the second repeat the right one; a mono device gets the left one
                // alone.
                float v = d->mix_[static_cast<size_t>(i) * 2 + static_cast<size_t>(c < 2 ? c : 1)];
                // Without the clamp a loud mix would leave the range of Sint16 once scaled by
                // 32767.
                v = v > 1 ? 1 : (v < -1 ? -1 : v);
                const size_t at = static_cast<size_t>(i * d->channels_ + c);
                if (sampleBytes == 4)
                    reinterpret_cast<float*>(stream)[at] = v;
                else
                    reinterpret_cast<Sint16*>(stream)[at] = static_cast<Sint16>(v * 32767.0f);
            }
        }
    }

    AudioEngine& engine_;
    bool init_ = false, open_ = false;
    int rate_ = 44100, channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    // A member rather than a local, so its storage is reused from one callback to the next.
    std::vector<float> mix_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioEngine& engine) {
    auto d = std::make_unique<SdlAudioDevice>(engine);
    // Dropping the device here runs its destructor, which closes whatever Open had managed to
    // start.
    if (!d->Open()) return nullptr;
    return d;
}

}  // namespace rezo
