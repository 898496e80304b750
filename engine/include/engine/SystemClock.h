#pragma once
// The device's calendar clock and time zone, as opposed to the frame clock of Time.h. Code that
// needs the date reads it here, so a test can put the device on any day, in any zone, and move
// its clock while frames run on the virtual clock.
#include <chrono>
#include <memory>

namespace engine::SystemClock {

using Milliseconds = std::chrono::milliseconds;
using UtcTime = std::chrono::sys_time<Milliseconds>;
using LocalTime = std::chrono::local_time<Milliseconds>;

class Source {
public:
    virtual ~Source() = default;
    virtual UtcTime Now() = 0;
    // The zone's offset from UTC at `at` (summer time included).
    virtual std::chrono::minutes UtcOffset(UtcTime at) = 0;
};

// Now in UTC, and the device's local time (UTC plus the zone's offset at that moment).
UtcTime UtcNow();
LocalTime LocalNow();
std::chrono::minutes UtcOffset(UtcTime at);
LocalTime ToLocal(UtcTime t);
// The UTC moment of a local time, by the offset in force at about that moment.
UtcTime ToUtc(LocalTime t);

// Replaces the clock; nullptr restores the machine's clock and zone.
void SetSource(std::shared_ptr<Source> source);

// A clock that stands still until told otherwise, in a fixed zone: for tests.
class FixedSource : public Source {
public:
    FixedSource(UtcTime now, std::chrono::minutes offset) : now_(now), offset_(offset) {}
    UtcTime Now() override { return now_; }
    std::chrono::minutes UtcOffset(UtcTime) override { return offset_; }
    void Set(UtcTime now) { now_ = now; }
    void Advance(Milliseconds by) { now_ += by; }
    void SetOffset(std::chrono::minutes offset) { offset_ = offset; }

private:
    UtcTime now_;
    std::chrono::minutes offset_;
};

}  // namespace engine::SystemClock
