// The transposition table of the master search: what earlier searches found about a position,
// so that a position reached again (by another order of moves, or in the next iteration, or
// at the computer's next decision) need not be searched again, and so that its best move is
// tried first.
//
// A fixed number of entries of 8 bytes, 1 MiB in all, made at the first search that uses the
// table, not when the program starts. A table that fits the processor's second-level cache
// searches faster than a larger one (the look-up is most of a position's time once the table
// has to come from memory), and a decision of 50 ms (some 400,000 positions, a fifth of them
// stored) reaches the same depth with it as with 8 MiB. A position goes to the entry its key's low bits name;
// the entry keeps the key's high 32 bits to tell it from the other positions of that entry.
// A new result replaces the one there when it comes from a search at least as deep, or when
// the one there is of an earlier search (its generation differs).
#pragma once

#include <cstdint>
#include <memory>

// What a stored value tells of the position's true value.
enum class TBound : std::uint8_t { Exact, Lower, Upper };

struct TTableEntry {
    std::uint32_t Check = 0;     // the key's high 32 bits
    std::int16_t Value = 0;
    std::uint8_t Depth = 0;      // the depth searched below the position; 0: the entry is empty
    std::uint8_t Move : 3 = 0;   // the best move's place in the row (0 .. 5), NoMove for none
    std::uint8_t Bound : 2 = 0;  // a TBound
    std::uint8_t Generation : 3 = 0;

    static constexpr std::uint8_t NoMove = 7;
};
static_assert(sizeof(TTableEntry) == 8);

class TTransposition {
public:
    static constexpr int IndexBits = 17;
    static constexpr std::size_t EntryCount = std::size_t{1} << IndexBits;
    static constexpr std::size_t Bytes = EntryCount * sizeof(TTableEntry);
    static_assert(Bytes <= std::size_t{16} << 20, "the table takes at most 16 MiB");

    // Makes the table when it does not exist yet, and starts a new generation: entries of
    // earlier searches give way to any new result.
    void NewSearch();
    // Empties every entry (a new game); the table stays made.
    void Clear();
    bool IsMade() const { return Entries != nullptr; }

    // The entry of the key, when it holds that key's position.
    const TTableEntry* Find(std::uint64_t key) const
    {
        const TTableEntry& entry = Entries[key & (EntryCount - 1)];
        return entry.Depth > 0 && entry.Check == static_cast<std::uint32_t>(key >> 32) ? &entry : nullptr;
    }

    // Keeps a result (depth 1 .. 255, value within the range of std::int16_t, move 0 .. 5 or
    // NoMove) unless the entry holds a deeper result of this generation.
    void Store(std::uint64_t key, int depth, int value, TBound bound, int move)
    {
        TTableEntry& entry = Entries[key & (EntryCount - 1)];
        if (entry.Generation == Generation && entry.Depth > depth)
            return;
        entry.Check = static_cast<std::uint32_t>(key >> 32);
        entry.Value = static_cast<std::int16_t>(value);
        entry.Depth = static_cast<std::uint8_t>(depth);
        entry.Move = static_cast<std::uint8_t>(move);
        entry.Bound = static_cast<std::uint8_t>(bound);
        entry.Generation = Generation;
    }

private:
    std::unique_ptr<TTableEntry[]> Entries;
    std::uint8_t Generation = 0;  // 0 .. 7, as the entries keep it
};
