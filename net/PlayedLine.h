// The line played on the link: where it starts and the pits played from it, as both sides
// hold it. After a dropped link the two sides compare theirs by a hash before play goes on
// (docs/network.md, "sync").
#pragma once

#include "Message.h"

#include <vector>

struct TPlayedLine {
    // 0 for the link's first line, one more for each proposal agreed.
    int Number = 0;
    TStart Start;
    // The pits played from the start, in order; each made by the owner of its pit.
    std::vector<int> Pits;
};

// SHA-256 of the start and the line's first moves.
TDigest LineHash(const TStart& start, const std::vector<int>& pits, std::size_t moves);
// The line as a sync message tells it.
TSync SyncOf(const TPlayedLine& line);

// How a side's line compares with the other side's, as its sync tells it.
enum class TLineMatch {
    Same,       // play goes on
    TheyLack,   // the other side lacks our last moves, all ours: we send them again
    WeLack,     // we lack the other side's last moves: it sends them again
    Different,  // the two sides hold different games
};
// For the side that plays the player me.
TLineMatch CompareLines(const TPlayedLine& mine, const TSync& theirs, int me);
