// SDL2 and SDL2_mixer opened at the first sound; a library that is missing costs only the sound.
#include "platform/audio_library.h"
#include "platform/audio_functions.h"

#include <dlfcn.h>

#include <optional>
#include <utility>

namespace plavendo {

namespace {

std::vector<std::string> libraryFiles = {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"};
std::optional<AudioLibrary> loaded;
bool tried = false;
Text failure("");

// A handle kept for the rest of the run: the audio thread runs code of it until the end.
bool Open(const std::string& file, void*& handle) {
    // RTLD_NOW resolves the functions the library needs here, so one that cannot be resolved fails
    // the load instead of a later call.
    handle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle) return true;
    // dlerror clears its message when read, so it is called once and kept. It may be null, from
    // which no Text can be made.
    const char* why = dlerror();
    failure = Tr("plavendo::AudioLibrary",
                 "音を鳴らすためのライブラリ %1 を読み込めません（%2）。音なしで続けます。")
                  .With(file)
                  .With(why ? Text(why) : Tr("plavendo::AudioLibrary", "理由不明"));
    return false;
}

template <typename F>
bool Find(void* sdl, void* mixer, const char* name, F& function) {
    // The mixer is asked first, then SDL, so the caller need not say which library holds a name.
    void* address = dlsym(mixer, name);
    if (!address) address = dlsym(sdl, name);
    if (!address) {
        failure = Tr("plavendo::AudioLibrary",
                     "音を鳴らすためのライブラリに %1 がありません。音なしで続けます。")
                      .With(name);
        return false;
    }
    function = reinterpret_cast<F>(address);
    return true;
}

std::optional<AudioLibrary> Load() {
    void* sdl = nullptr;
    void* mixer = nullptr;
    // The size is tested before the indexing. If SDL fails, the mixer is not tried, and the
    // failure names SDL's file.
    if (libraryFiles.size() != 2 || !Open(libraryFiles[0], sdl) || !Open(libraryFiles[1], mixer)) {
        // Open has already set the failure for a file that did not load; only a wrong count is
        // told here.
        if (libraryFiles.size() != 2)
            failure =
                Tr("plavendo::AudioLibrary", "音を鳴らすためのライブラリが指定されていません。");
        return std::nullopt;
    }
    AudioLibrary a{};
// One name serves as both the symbol looked up and the member filled, so the two cannot differ.
// The first one not found leaves Load, so a half-filled table is never returned.
#define PLAVENDO_FIND(name) \
    if (!Find(sdl, mixer, #name, a.name)) return std::nullopt;
    PLAVENDO_FIND(SDL_InitSubSystem)
    PLAVENDO_FIND(SDL_QuitSubSystem)
    PLAVENDO_FIND(SDL_GetError)
    PLAVENDO_FIND(SDL_SetHint)
    PLAVENDO_FIND(SDL_SetHintWithPriority)
    PLAVENDO_FIND(SDL_Delay)
    PLAVENDO_FIND(Mix_OpenAudio)
    PLAVENDO_FIND(Mix_Init)
    PLAVENDO_FIND(Mix_HookMusicFinished)
    PLAVENDO_FIND(Mix_LoadMUS)
    PLAVENDO_FIND(Mix_FreeMusic)
    PLAVENDO_FIND(Mix_GetMusicType)
    PLAVENDO_FIND(Mix_PlayMusic)
    PLAVENDO_FIND(Mix_PauseMusic)
    PLAVENDO_FIND(Mix_ResumeMusic)
    PLAVENDO_FIND(Mix_HaltMusic)
    PLAVENDO_FIND(Mix_PlayingMusic)
#undef PLAVENDO_FIND
    return a;
}

}  // namespace

const AudioLibrary* LoadAudioLibrary() {
    if (!tried) {
        // Set before the load, so a failed attempt is not repeated at each sound.
        tried = true;
        loaded = Load();
    }
    // The pointer stays good for later calls, since loaded is assigned only once.
    return loaded ? &*loaded : nullptr;
}

const Text& AudioLibraryFailure() { return failure; }

// After the first LoadAudioLibrary this changes nothing, because the files are not read again.
void SetAudioLibraryFiles(std::vector<std::string> files) { libraryFiles = std::move(files); }

}  // namespace plavendo
