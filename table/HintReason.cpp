/*
 * Tries the decided pit on a copy of the position; value and exactness come from the search
 * unchanged.
 */
#include "HintReason.h"

#include "MoveRating.h"

THintReason THintReason::Of(const TPosition& position, const TMasterResult& decision)
{
    THintReason reason;
    if (decision.Pit < 0 || position.Pits[decision.Pit] == 0)
        return reason;
    reason.Pit = decision.Pit;
    TPosition after = position;
    after.MoveCount = 0;
    const bool passes = after.SilentMove(decision.Pit);
    reason.EndsGame = after.IsGameOver();
    // When the turn stays but the game is over, only EndsGame is set.
    reason.Again = !passes && !reason.EndsGame;
    reason.Value = decision.Value;
    reason.Exact = decision.Exact;
    return reason;
}

int THintReason::Balls() const
{
    return WholeBalls(Value);
}
