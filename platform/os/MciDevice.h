#pragma once
// A media device as the command session sees it: one open device per alias. The
// session serialises all calls, so a device needs no lock of its own for its state.

#include <string>

namespace platform::mci {

class MciDevice {
public:
    virtual ~MciDevice() = default;

    // Takes the file the device will play. 0 or an error code; on failure the device
    // is discarded and nothing of the file is kept.
    virtual unsigned Open(const std::string& file) = 0;
    // Starts the file from its beginning and returns at once.
    virtual unsigned Play() = 0;
    // Ends the sound if this device is the one that plays; a silent device stays silent.
    virtual unsigned Stop() = 0;
    // Releases the file; a device that plays falls silent first.
    virtual void Close() = 0;
    virtual bool IsPlaying() const = 0;
};

}  // namespace platform::mci
