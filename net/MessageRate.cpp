#include "MessageRate.h"

bool TMessageRate::Arrived(std::int64_t milliseconds)
{
    // Times[Next] is the oldest of the last MaxMessagesPerSecond once the ring is full: with
    // this one, that many and one more have come within the second since it.
    if (Count == MaxMessagesPerSecond && milliseconds - Times[Next] < 1000)
        return false;
    Times[Next] = milliseconds;
    Next = (Next + 1) % MaxMessagesPerSecond;
    if (Count < MaxMessagesPerSecond)
        ++Count;
    return true;
}
