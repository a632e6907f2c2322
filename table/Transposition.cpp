// The transposition table's memory and generations.
#include "Transposition.h"

#include <algorithm>

// Allocates the entries once, then ages them by a counter, so old results stay findable.
void TTransposition::NewSearch()
{
    if (!Entries)
        Entries = std::make_unique<TTableEntry[]>(EntryCount);
    // 7 wraps to 0, fitting the entries' three bits.
    Generation = (Generation + 1) & 7;
}

void TTransposition::Clear()
{
    // Depth 0 makes Find miss.
    if (Entries)
        std::fill_n(Entries.get(), EntryCount, TTableEntry{});
}
