/*
 * Imitates one shared output with a process-wide Record. Play marks this device as the one playing
 * and replaces any other, so at most one device reports IsPlaying; Stop and Close clear the mark
 * only when it is this device's. Open refuses files named by SetUnplayable, and Reset empties the
 * record between tests.
 */
#include "platform/os/RecordingDevice.h"

#include "platform/os/Mci.h"

#include <algorithm>
#include <mutex>

namespace platform::mci {

namespace {

// Read by tests from other threads while devices change it, hence the lock.
struct Record {
    std::mutex mutex;
    const RecordingDevice* playing = nullptr;
    std::string playingFile;
    std::vector<std::string> unplayable;
};

Record& TheRecord()
{
    // Built on first use; initialisation of a function-local static is thread-safe.
    static Record record;
    return record;
}

}  // namespace

// Closing clears the record's pointer when it names this object, so no destroyed device stays
// marked as playing.
RecordingDevice::~RecordingDevice() { Close(); }

unsigned RecordingDevice::Open(const std::string& file)
{
    // Open first closes, stopping any earlier song of this device, so a refused file leaves the
    // device closed.
    Close();
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    if (std::find(record.unplayable.begin(), record.unplayable.end(), file) != record.unplayable.end())
        return kErrFileUnplayable;
    file_ = file;
    open_ = true;
    return kOk;
}

unsigned RecordingDevice::Play()
{
    if (!open_)
        return kErrFileUnplayable;
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    record.playing = this;
    record.playingFile = file_;
    return kOk;
}

unsigned RecordingDevice::Stop()
{
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    if (record.playing == this) {
        record.playing = nullptr;
        record.playingFile.clear();
    }
    return kOk;
}

void RecordingDevice::Close()
{
    Stop();
    open_ = false;
    file_.clear();
}

bool RecordingDevice::IsPlaying() const
{
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    return record.playing == this;
}

std::string RecordingDevice::NowPlaying()
{
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    return record.playingFile;
}

void RecordingDevice::SetUnplayable(const std::vector<std::string>& fileNames)
{
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    record.unplayable = fileNames;
}

void RecordingDevice::Reset()
{
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    record.playing = nullptr;
    record.playingFile.clear();
    record.unplayable.clear();
}

}  // namespace platform::mci
