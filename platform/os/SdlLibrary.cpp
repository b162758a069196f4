#include "platform/os/SdlLibrary.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>

#ifndef QUILLERY_SDL_MIXER_SONAME
#error "QUILLERY_SDL_MIXER_SONAME: the build names the SDL2_mixer it was configured with"
#endif

namespace platform::mci {
namespace {

template <typename F>
bool resolve(void* handle, const char* name, F& out)
{
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

// Without the library every song is silent; the user (or whoever reads the session's
// log) is told why, once, instead of every Play failing without a word.
void sayWhy(const char* reason)
{
    std::fprintf(stderr, "%s: no sound: %s cannot be loaded: %s\n", program_invocation_short_name,
                 QUILLERY_SDL_MIXER_SONAME, reason ? reason : "unknown reason");
}

const SdlLibrary* load()
{
    // The mixer draws in SDL itself; looking symbols up through its handle finds both.
    void* handle = dlopen(QUILLERY_SDL_MIXER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        sayWhy(dlerror());
        return nullptr;
    }
    static SdlLibrary lib;
    dlerror();
    const bool ok = resolve(handle, "SDL_InitSubSystem", lib.InitSubSystem) &&
                    resolve(handle, "SDL_QuitSubSystem", lib.QuitSubSystem) &&
                    resolve(handle, "SDL_SetHint", lib.SetHint) &&
                    resolve(handle, "SDL_TLSCleanup", lib.TLSCleanup) && resolve(handle, "Mix_Init", lib.Init) &&
                    resolve(handle, "Mix_Quit", lib.Quit) && resolve(handle, "Mix_OpenAudio", lib.OpenAudio) &&
                    resolve(handle, "Mix_CloseAudio", lib.CloseAudio) &&
                    resolve(handle, "Mix_LoadMUS", lib.LoadMUS) && resolve(handle, "Mix_FreeMusic", lib.FreeMusic) &&
                    resolve(handle, "Mix_PlayMusic", lib.PlayMusic) &&
                    resolve(handle, "Mix_HaltMusic", lib.HaltMusic) &&
                    resolve(handle, "Mix_PlayingMusic", lib.PlayingMusic);
    if (!ok) {
        sayWhy(dlerror());
        return nullptr;
    }
    return &lib;
}

}  // namespace

const SdlLibrary* Sdl()
{
    static const SdlLibrary* const lib = load();
    return lib;
}

}  // namespace platform::mci
