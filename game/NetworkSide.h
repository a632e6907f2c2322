// The other side of a network game, as the controller sees it: whether a move of ours may go
// now, and sending it. The game plays the other side's moves as they come (TGame::PlayRemoteMove)
// and ours only once its side has let them go. NetworkGame.h is the side the program has; a
// test may give one of its own.
#pragma once

struct TNetworkSide {
    virtual ~TNetworkSide() = default;
    // A move of ours may be made on the board as it lies now: the link stands, and nothing of
    // ours waits for the other side's answer.
    virtual bool MayPlay() const = 0;
    // Our move from the pit, on the board as it lies now. True when it has gone to the other
    // side and the board plays it now; false when it cannot go, or goes as a proposal (from a
    // position of the list of moves that is only viewed), to be played once it is agreed.
    virtual bool Play(int pit) = 0;
};
