#pragma once
// SDL2 and SDL2_mixer, loaded when the first song is opened rather than at program
// start. The mixer library and everything it draws in (SDL's video and audio drivers,
// the synthesizer and codec libraries) roughly doubles a program's start-up time when
// the dynamic loader has to map it before the first window; a program that never
// plays, or plays only later, should not pay for it.

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::mci {

struct SdlLibrary {
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
};

// The loaded library, or nullptr when it cannot be loaded (then there is no sound, and
// the first call has said so on standard error, with the loader's reason). Loads it on
// the first call; thread-safe. The library stays loaded to process end.
const SdlLibrary* Sdl();

}  // namespace platform::mci
