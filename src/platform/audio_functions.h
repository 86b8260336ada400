// The SDL2 and SDL2_mixer functions the media player calls, as loaded by audio_library.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace plavendo {

// The functions the media player calls, under their own names.
struct AudioLibrary {
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
    decltype(&::SDL_GetError) SDL_GetError;
    decltype(&::SDL_SetHint) SDL_SetHint;
    decltype(&::SDL_SetHintWithPriority) SDL_SetHintWithPriority;
    decltype(&::SDL_Delay) SDL_Delay;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_Init) Mix_Init;
    decltype(&::Mix_HookMusicFinished) Mix_HookMusicFinished;
    decltype(&::Mix_LoadMUS) Mix_LoadMUS;
    decltype(&::Mix_FreeMusic) Mix_FreeMusic;
    decltype(&::Mix_GetMusicType) Mix_GetMusicType;
    decltype(&::Mix_PlayMusic) Mix_PlayMusic;
    decltype(&::Mix_PauseMusic) Mix_PauseMusic;
    decltype(&::Mix_ResumeMusic) Mix_ResumeMusic;
    decltype(&::Mix_HaltMusic) Mix_HaltMusic;
    decltype(&::Mix_PlayingMusic) Mix_PlayingMusic;
};

}  // namespace plavendo
