/*
 * Tells the time and the distance of local time from UTC through one replaceable source, kept in a
 * function-local static. UtcNow and UtcOffset ask that source and the conversions are built on
 * them, so SetSource changes all of them together. A null source brings the machine's clock back.
 */
#include "engine/SystemClock.h"

#include <ctime>

namespace engine::SystemClock {
namespace {

class MachineSource : public Source {
public:
    UtcTime Now() override {
        return std::chrono::time_point_cast<Milliseconds>(std::chrono::system_clock::now());
    }
    std::chrono::minutes UtcOffset(UtcTime at) override {
        const std::time_t t = std::chrono::system_clock::to_time_t(at);
        std::tm local{};
        if (!localtime_r(&t, &local)) return std::chrono::minutes{0};
        return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds{local.tm_gmtoff});
    }
};

std::shared_ptr<Source>& Current() {
    static std::shared_ptr<Source> source = std::make_shared<MachineSource>();
    return source;
}

}  // namespace

UtcTime UtcNow() {
    return Current()->Now();
}

std::chrono::minutes UtcOffset(UtcTime at) {
    return Current()->UtcOffset(at);
}

LocalTime ToLocal(UtcTime t) {
    return LocalTime{t.time_since_epoch() + UtcOffset(t)};
}

LocalTime LocalNow() {
    return ToLocal(UtcNow());
}

UtcTime ToUtc(LocalTime t) {
    // The offset at the moment itself, found from a first guess: exact away from the hour a
    // zone changes its offset.
    const UtcTime guess{t.time_since_epoch() - UtcOffset(UtcTime{t.time_since_epoch()})};
    // With an offset of +120 minutes, local 12:00 is first looked up as UTC 12:00, which makes the
    // guess 10:00; the offset at 10:00 then decides the result.
    return UtcTime{t.time_since_epoch() - UtcOffset(guess)};
}

void SetSource(std::shared_ptr<Source> source) {
    Current() = source ? std::move(source) : std::make_shared<MachineSource>();
}

}  // namespace engine::SystemClock
