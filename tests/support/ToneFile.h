#pragma once
// Test fixtures for sound: short MP3 files of a pure tone, made at test time with the
// sox and lame tools, and a scratch folder that removes itself.

#include <filesystem>
#include <string>

namespace testsupport {

// Writes an MP3 of a sine tone (44.1 kHz stereo, half amplitude). False when the
// tools are missing or failed.
bool MakeToneMp3(const std::filesystem::path& file, double seconds, int frequency);

// A fresh folder under the system's temporary folder, removed with its content.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
