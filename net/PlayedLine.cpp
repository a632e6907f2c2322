/*
 * Boils a line of play down to one SHA-256 digest over its start and first moves, so that two
 * sides can compare games without sending the moves again. One side's sync carries its move count
 * and digest; the other recomputes the digest over that many of its own moves and decides from the
 * result who has to resend.
 */
#include "PlayedLine.h"

#include "CodeProof.h"

#include <QCryptographicHash>

#include <cstring>

TDigest LineHash(const TStart& start, const std::vector<int>& pits, std::size_t moves)
{
    // "mirvel-line-1 COUNTS TO-MOVE PITS", each list in decimal joined by commas.
    std::string text = "mirvel-line-1 ";
    for (std::size_t field = 0; field < start.Counts.size(); ++field) {
        if (field > 0)
            text += ',';
        text += std::to_string(start.Counts[field]);
    }
    text += ' ';
    text += std::to_string(start.ToMove);
    text += ' ';
    // A count beyond the pits held is cut to what is there, and zero moves leaves the text ending
    // in the space after the player to move.
    for (std::size_t move = 0; move < moves && move < pits.size(); ++move) {
        if (move > 0)
            text += ',';
        text += std::to_string(pits[move]);
    }
    const QByteArray hash = QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                                     QCryptographicHash::Sha256);
    TDigest digest{};
    // Copies as many bytes as TDigest holds, so TDigest must be no longer than the 32 bytes of a
    // SHA-256 hash.
    std::memcpy(digest.data(), hash.constData(), digest.size());
    return digest;
}

TSync SyncOf(const TPlayedLine& line)
{
    return {line.Number, line.Start, static_cast<int>(line.Pits.size()), LineHash(line.Start, line.Pits, line.Pits.size())};
}

TLineMatch CompareLines(const TPlayedLine& mine, const TSync& theirs, int me)
{
    if (theirs.Line != mine.Number || !(theirs.Start == mine.Start))
        return TLineMatch::Different;
    const std::size_t ours = mine.Pits.size(), others = static_cast<std::size_t>(theirs.Moves);
    // Our shorter line cannot be hashed up to their count. The side with the longer line checks
    // the common part when it gets our sync.
    if (others > ours)
        return TLineMatch::WeLack;
    // Only the common beginning is compared: with 10 moves here and 8 there, the first 8 are
    // hashed, and moves 9 and 10 must then both be from pits of me.
    if (!SameDigest(LineHash(mine.Start, mine.Pits, others), theirs.Hash))
        return TLineMatch::Different;
    if (others == ours)
        return TLineMatch::Same;
    // What they lack must be ours: a side only ever lacks what was in flight to it.
    for (std::size_t move = others; move < ours; ++move)
        if (WireOwnerOf(mine.Pits[move]) != me)
            return TLineMatch::Different;
    return TLineMatch::TheyLack;
}
