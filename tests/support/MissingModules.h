#pragma once
// The ways a program's module (os/ProgramModule.h) is not there to be loaded, for the
// tests of what each module's users do without it.

#include "platform/os/ProgramModule.h"
#include "support/OsFixtures.h"

#include <string>

namespace testsupport {

struct MissingModule {
    const char* name;
    const char* moduleBytes;  // written as the module file; null: no file at all
    int loads;                // module files opened
};

inline constexpr MissingModule kMissingModules[] = {
    {"not in the folder", nullptr, 0},
    {"no module, but a file of that name", "not a library", 1},
};

// Makes `module` look only in `folder`, which holds what `missing` says, and forget
// that it was not found before.
inline void LookOnlyIn(platform::ProgramModule& module, const std::string& folder, const MissingModule& missing)
{
    if (missing.moduleBytes)
        ostest::WriteFile(folder + "/" + module.FileName(), missing.moduleBytes);
    module.SetFoldersForTest({folder});
    module.ForgetMissingForTest();
}

}  // namespace testsupport
