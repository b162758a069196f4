#include "platform/viewerkit/PdfModule.h"

#include "platform/os/Shell.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifndef QUILLERY_PDFVIEW_FOLDER
#error "QUILLERY_PDFVIEW_FOLDER: the build names the module's folder, relative to the programs' own or absolute"
#endif

namespace platform::pdfmodule {
namespace {

struct State {
    std::mutex mutex;
    bool tried = false;
    QuilleryMakePdfPages make = nullptr;
    int loads = 0;
    std::vector<std::string> testFolders;
};

State& state()
{
    static State s;
    return s;
}

// Opens the first module file found; says why on standard error when none serves.
QuilleryMakePdfPages load(State& s, const std::vector<std::string>& folders)
{
    std::string why;
    for (const std::string& folder : folders) {
        const std::string file = (std::filesystem::path(folder) / kFileName).string();
        if (::access(file.c_str(), F_OK) != 0)
            continue;
        ++s.loads;
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = ::dlerror();
            why = error ? error : file + " cannot be loaded";
            continue;
        }
        if (auto make = reinterpret_cast<QuilleryMakePdfPages>(::dlsym(handle, QUILLERY_PDF_PAGES_MAKER)))
            return make;  // stays loaded: its widgets live to the end of the process
        why = file + " is a module of another version (it has no " QUILLERY_PDF_PAGES_MAKER ")";
        ::dlclose(handle);
    }
    if (why.empty()) {
        why = std::string(kFileName) + " is in none of";
        for (const std::string& folder : folders)
            why += " " + folder;
    }
    std::fprintf(stderr, "%s: PDF files cannot be shown: %s\n", program_invocation_short_name, why.c_str());
    return nullptr;
}

// The folders looked in; the caller holds the state's lock.
std::vector<std::string> foldersOf(const State& s)
{
    if (!s.testFolders.empty())
        return s.testFolders;
    return FoldersFor(ProgramFolder());
}

}  // namespace

std::vector<std::string> FoldersFor(const std::string& programFolder)
{
    const std::filesystem::path own = programFolder;
    const std::filesystem::path modules = QUILLERY_PDFVIEW_FOLDER;
    std::vector<std::string> folders;
    if (!own.empty())
        folders.push_back(own.string());
    if (modules.is_absolute())
        folders.push_back(modules.string());
    else if (!own.empty())
        folders.push_back((own / modules).lexically_normal().string());
    return folders;
}

PdfPages* MakePages(QWidget* parent)
{
    State& s = state();
    QuilleryMakePdfPages make = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (!s.tried) {
            s.tried = true;
            s.make = load(s, foldersOf(s));
        }
        make = s.make;
    }
    return make ? make(parent) : nullptr;
}

void SetFoldersForTest(std::vector<std::string> folders)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.testFolders = std::move(folders);
}

int LoadsForTest()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.loads;
}

void ForgetMissingForTest()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.make)
        s.tried = false;
}

}  // namespace platform::pdfmodule
