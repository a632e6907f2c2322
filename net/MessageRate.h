// The bound on messages a second: the times of the last MaxMessagesPerSecond arrivals, in a
// ring; one more within a second of the oldest of them is one too many.
#pragma once

#include "Protocol.h"

#include <array>
#include <cstdint>

class TMessageRate {
public:
    // A message has come at the time (milliseconds of a monotonic clock); false when it is
    // more than the bound allows within a second.
    bool Arrived(std::int64_t milliseconds);

private:
    std::array<std::int64_t, MaxMessagesPerSecond> Times{};
    int Next = 0;
    int Count = 0;
};
