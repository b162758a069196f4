/*
 * Reports each failed path once per process: the lock covers only the set insert, and the line is
 * printed outside it.
 */
#include "platform/os/SaveFailures.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>

namespace platform {

void SayNotSaved(const std::string& path, const std::string& reason)
{
    static std::mutex mutex;
    // Never deleted, so calls during static destruction still find it.
    static std::set<std::string>* said = new std::set<std::string>;  // also said during exit()
    {
        std::lock_guard lock(mutex);
        if (!said->insert(path).second)
            return;
    }
    std::fprintf(stderr, "%s: %s not saved: %s\n", program_invocation_short_name, path.c_str(),
                 reason.empty() ? "unknown reason" : reason.c_str());
}

}  // namespace platform
