/*
 * Finds, loads and remembers a module's entry point. Entry takes the lock, and on the first call
 * only asks load to try the folders from FoldersFor, or the test folders when set. Its result,
 * null included, is kept, so the module is opened and any failure reported once.
 */
#include "platform/os/ProgramModule.h"

#include "platform/os/Shell.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#ifndef QUILLERY_MODULE_FOLDER
#error "QUILLERY_MODULE_FOLDER: the build names the modules' folder, relative to the programs' own or absolute"
#endif

namespace platform {

ProgramModule::ProgramModule(std::string fileName, std::string entry, std::string whatFails)
    : fileName_(std::move(fileName)), entryName_(std::move(entry)), whatFails_(std::move(whatFails))
{
}

// Example: with "/opt/q/bin" and a build module folder of "../lib/quillery" this gives
// "/opt/q/bin" then "/opt/q/lib/quillery"; an absolute module folder is used even when
// programFolder is empty.
std::vector<std::string> ProgramModule::FoldersFor(const std::string& programFolder)
{
    const std::filesystem::path own = programFolder;
    const std::filesystem::path modules = QUILLERY_MODULE_FOLDER;
    std::vector<std::string> folders;
    if (!own.empty())
        folders.push_back(own.string());
    if (modules.is_absolute())
        folders.push_back(modules.string());
    else if (!own.empty())
        folders.push_back((own / modules).lexically_normal().string());
    return folders;
}

// Opens the first module file found; says why on standard error when none serves.
// The caller holds the lock.
void* ProgramModule::load(const std::vector<std::string>& folders)
{
    std::string why;
    for (const std::string& folder : folders) {
        const std::string file = (std::filesystem::path(folder) / fileName_).string();
        // Files that don't exist are skipped without counting toward loads_ or setting why.
        if (::access(file.c_str(), F_OK) != 0)
            continue;
        ++loads_;
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = ::dlerror();
            // why keeps only the last failure, so the message names the last file that existed but
            // failed.
            why = error ? error : file + " cannot be loaded";
            continue;
        }
        if (void* entry = ::dlsym(handle, entryName_.c_str()))
            return entry;  // stays loaded: what it made lives to the end of the process
        // A file without the entry symbol is closed again and the search goes on to the next
        // folder.
        why = file + " is a module of another version (it has no " + entryName_ + ")";
        ::dlclose(handle);
    }
    if (why.empty()) {
        why = fileName_ + " is in none of";
        for (const std::string& folder : folders)
            why += " " + folder;
    }
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, whatFails_.c_str(), why.c_str());
    return nullptr;
}

void* ProgramModule::Entry()
{
    std::lock_guard lock(mutex_);
    if (!tried_) {
        tried_ = true;
        entry_ = load(testFolders_.empty() ? FoldersFor(ProgramFolder()) : testFolders_);
    }
    return entry_;
}

void ProgramModule::SetFoldersForTest(std::vector<std::string> folders)
{
    std::lock_guard lock(mutex_);
    testFolders_ = std::move(folders);
}

int ProgramModule::LoadsForTest()
{
    std::lock_guard lock(mutex_);
    return loads_;
}

void ProgramModule::ForgetMissingForTest()
{
    std::lock_guard lock(mutex_);
    // A found entry is kept, since its module stays loaded.
    if (!entry_)
        tried_ = false;
}

}  // namespace platform
