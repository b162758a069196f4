#pragma once
// A device for tests: it reads no file and makes no sound, but keeps the one-song-
// at-a-time behaviour of the real output in a record that tests can read: which file
// plays now. A recorded song never ends by itself.

#include "platform/os/MciDevice.h"

#include <string>
#include <vector>

namespace platform::mci {

class RecordingDevice : public MciDevice {
public:
    RecordingDevice() = default;
    ~RecordingDevice() override;
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    unsigned Open(const std::string& file) override;
    unsigned Play() override;
    unsigned Stop() override;
    void Close() override;
    bool IsPlaying() const override;

    // The record shared by all recording devices of the process.
    static std::string NowPlaying();
    static void SetUnplayable(const std::vector<std::string>& fileNames);
    static void Reset();

private:
    std::string file_;
    bool open_ = false;
};

}  // namespace platform::mci
