#include "SearchJob.h"

namespace {

// The degree's choice: the line's first moves up to the opponent's first.
void TakeOwnMoves(const TPosition& line, int player, std::vector<int>& moves)
{
    for (int j = 0; j < line.MoveCount && OwnerOf(line.Moves[j]) == player; ++j)
        moves.push_back(line.Moves[j]);
}

} // namespace

void TSearcher::Run(TSearchJob& job, TSearchFlags* flags)
{
    job.Moves.clear();
    job.MasterResult = {};
    const int player = job.Start.PlayerToMove;
    const std::atomic<bool>* cancel = flags ? &flags->Cancel : nullptr;

    if (job.Master) {
        if (!Master)
            Master = std::make_unique<TMaster>();
        TMasterLimits limits = MasterLimits;
        limits.Cancel = flags ? &flags->Stop : nullptr;
        limits.Endgame = Endgame.get();
        job.MasterResult = Master->Search(job.Start, limits);
        // Stopped before its first iteration had finished: the first iteration alone, which
        // takes a few thousand positions, is the least it answers with; only a cancel stops it.
        if (job.MasterResult.Pit < 0 && job.MasterResult.Cancelled && !(cancel && cancel->load())) {
            limits.Depth = 1;
            limits.Cancel = cancel;
            job.MasterResult = Master->Search(job.Start, limits);
        }
        if (cancel && cancel->load())
            return;
        job.Moves = job.MasterResult.Line;
        if (!job.Moves.empty() || job.MasterOnly)
            return;
    }

    TSearch search = TSearch::For(player, job.Degree);
    search.Cancel = cancel;
    const std::optional<TPosition> line = ChooseLine(job.Start, search);
    if (line && !(cancel && cancel->load()))
        TakeOwnMoves(*line, player, job.Moves);
}

void RunSearchHere(TSearchJob& job)
{
    thread_local TSearcher searcher;
    searcher.Run(job);
}
