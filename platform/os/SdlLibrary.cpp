#include "platform/os/SdlLibrary.h"

#include <dlfcn.h>

namespace platform::mci {
namespace {

template <typename F>
bool resolve(void* handle, const char* name, F& out)
{
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

const SdlLibrary* load()
{
    // The mixer draws in SDL itself; looking symbols up through its handle finds both.
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static SdlLibrary lib;
    const bool ok = resolve(handle, "SDL_InitSubSystem", lib.InitSubSystem) &&
                    resolve(handle, "SDL_QuitSubSystem", lib.QuitSubSystem) &&
                    resolve(handle, "SDL_TLSCleanup", lib.TLSCleanup) && resolve(handle, "Mix_Init", lib.Init) &&
                    resolve(handle, "Mix_Quit", lib.Quit) && resolve(handle, "Mix_OpenAudio", lib.OpenAudio) &&
                    resolve(handle, "Mix_CloseAudio", lib.CloseAudio) &&
                    resolve(handle, "Mix_LoadMUS", lib.LoadMUS) && resolve(handle, "Mix_FreeMusic", lib.FreeMusic) &&
                    resolve(handle, "Mix_PlayMusic", lib.PlayMusic) &&
                    resolve(handle, "Mix_HaltMusic", lib.HaltMusic) &&
                    resolve(handle, "Mix_PlayingMusic", lib.PlayingMusic);
    return ok ? &lib : nullptr;
}

}  // namespace

const SdlLibrary* Sdl()
{
    static const SdlLibrary* const lib = load();
    return lib;
}

}  // namespace platform::mci
