// The analysis on its worker: the values it keeps for fixed positions against a plain minimax of
// the same depth (and against the endgame table where that holds them); what is kept is not
// rated again; a search no longer wanted is cancelled for the next one, and taken up again
// when it is wanted again; what it keeps stays within its bound; and its thread runs at the
// lowest priority of the ordinary scheduling.
#include "Analysis.h"
#include "ReferenceSearch.h"
#include "EndgameLoader.h"
#include "Evaluation.h"
#include "Sowing.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string>

#include <dirent.h>
#include <sys/resource.h>
#include <sched.h>

namespace {

int MoveValue(const TAnalysedPosition& position, int pit, int depth, const TEndgameTable* table)
{
    return MoveValue(position.Pits, position.Player, pit, depth, table);
}

TAnalysedPosition Position(TCounts pits, int player)
{
    return {pits, player};
}

// A budget of depth alone: every rating the minimax of that depth.
TMasterLimits DepthLimits(int depth)
{
    TMasterLimits limits;
    limits.Time = {};
    limits.Depth = depth;
    limits.TableAtEqualDepthOnly = true;
    return limits;
}

// Waits until nothing is left to rate, and the ratings have been told.
bool Done(TAnalysis& analysis, int seconds = 60)
{
    for (int waited = 0; waited < seconds * 100; ++waited) {
        QCoreApplication::processEvents();
        if (!analysis.Busy()) {
            QCoreApplication::processEvents();
            return true;
        }
        QTest::qWait(10);
    }
    return false;
}

// The scheduling policy and nice value of this process's thread of that name; -1 and 0 when
// there is none.
std::pair<int, int> SchedulingOfThread(const std::string& name)
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return {-1, 0};
    std::pair<int, int> scheduling{-1, 0};
    while (const dirent* task = readdir(tasks)) {
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name) {
            const int id = std::stoi(task->d_name);
            scheduling = {sched_getscheduler(id), getpriority(PRIO_PROCESS, static_cast<id_t>(id))};
        }
    }
    closedir(tasks);
    return scheduling;
}

} // namespace

class AnalysisTest : public QObject {
    Q_OBJECT

private slots:
    // Fixed positions, rated one after the other on the worker's one master (its transposition
    // table shared by them), each against the plain minimax of the depth it reached.
    void TheValuesAreThoseOfAPlainSearch_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("depth 1") << 1;
        QTest::newRow("depth 3") << 3;
        QTest::newRow("depth 4") << 4;
    }
    void TheValuesAreThoseOfAPlainSearch()
    {
        QFETCH(int, depth);
        const std::vector<TAnalysedPosition> positions = {
            Position({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0),           // a game's start
            Position({0, 7, 6, 1, 9, 2, 5, 5, 0, 8, 3, 1}, 1),           // the middle of one
            Position({1, 0, 2, 0, 0, 1, 6, 5, 4, 3, 2, 1}, 1),           // a chain of extra turns
            Position({0, 0, 0, 0, 2, 1, 3, 0, 4, 0, 6, 2}, 0),           // a move that ends the game
            Position({0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0}, 0),           // one move, round the board
            Position({12, 0, 3, 0, 0, 0, 0, 14, 0, 0, 1, 0}, 0),         // pits that sow round
        };
        TAnalysis analysis;
        analysis.Limits = DepthLimits(depth);
        QSignalSpy rated(&analysis, &TAnalysis::Rated);
        analysis.Follow(positions);
        QVERIFY(Done(analysis));
        QVERIFY(rated.count() >= 1);
        for (const TAnalysedPosition& position : positions) {
            const TRatedMoves* rating = analysis.Rating(position);
            QVERIFY(rating);
            QVERIFY(rating->Depth == depth || (rating->Exact && rating->Depth < depth));
            std::size_t moves = 0;
            for (int pit = FirstPit(position.Player); pit <= LastPit(position.Player); ++pit)
                moves += position.Pits[pit] > 0;
            QCOMPARE(rating->Moves.size(), moves);
            for (const TMoveValue& move : rating->Moves)
                QCOMPARE(move.Value, MoveValue(position, move.Pit, rating->Depth, nullptr));
        }
    }

    // Where the endgame table holds a position, its values, exact; and a move's rating from
    // them: what it loses against the best one.
    void ThePositionsOfTheTableAreItsExactValues()
    {
        QTemporaryDir folder;
        TEndgameLoader loader(9);
        loader.SetFile(folder.filePath(QStringLiteral("endgame.table")));
        QSignalSpy ready(&loader, &TEndgameLoader::Ready);
        loader.Need();
        QVERIFY(ready.wait(30000));
        const std::shared_ptr<const TEndgameTable> table = loader.Table();
        QVERIFY(table);

        const std::vector<TAnalysedPosition> positions = {
            Position({0, 1, 0, 2, 0, 1, 1, 0, 3, 0, 0, 1}, 0),
            Position({2, 0, 0, 0, 1, 0, 0, 2, 0, 1, 0, 3}, 1),
            Position({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 8}, 0),
        };
        TAnalysis analysis(&loader);
        analysis.Limits = DepthLimits(2);
        analysis.Follow(positions);
        QVERIFY(Done(analysis));
        for (const TAnalysedPosition& position : positions) {
            const TRatedMoves* rating = analysis.Rating(position);
            QVERIFY(rating);
            QVERIFY(rating->Endgame);
            QVERIFY(rating->Exact);
            int best = INT_MIN;
            for (const TMoveValue& move : rating->Moves) {
                QCOMPARE(move.Value, MoveValue(position, move.Pit, 1, table.get()));
                best = std::max(best, move.Value);
            }
            QCOMPARE(best, table->Value(position.Pits, position.Player) * BallValue);
            for (const TMoveValue& move : rating->Moves) {
                const std::optional<TMoveRating> played = analysis.RatingOfMove(position, move.Pit);
                QVERIFY(played);
                QCOMPARE(played->Played, move.Value);
                QCOMPARE(played->Best, best);
                QCOMPARE(MoveValue(position, played->BestPit, 1, table.get()), best);
                QVERIFY(played->Exact);
            }
        }
    }

    // Asked again for positions it has, it has nothing to do, and tells nothing; a position
    // added is rated alone.
    void WhatIsKeptIsNotRatedAgain()
    {
        const TAnalysedPosition first = Position({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0);
        const TAnalysedPosition second = Position({0, 4, 4, 4, 4, 4, 5, 5, 5, 4, 4, 4}, 1);
        TAnalysis analysis;
        analysis.Limits = DepthLimits(3);
        analysis.Follow({first, second});
        QVERIFY(Done(analysis));
        QCOMPARE(analysis.Kept(), std::size_t(2));
        QSignalSpy rated(&analysis, &TAnalysis::Rated);
        analysis.Follow({second, first, second});
        QVERIFY(!analysis.Busy());
        const TAnalysedPosition third = Position({0, 4, 4, 4, 4, 0, 5, 5, 5, 5, 5, 4}, 0);
        analysis.Follow({first, third, second});
        QVERIFY(Done(analysis));
        QCOMPARE(analysis.Kept(), std::size_t(3));
        QCOMPARE(rated.count(), 1);
    }

    // A search whose position is no longer wanted stops for the one wanted now; wanted again,
    // it is searched again from the start.
    void ASearchNotWantedIsCancelledAndTakenUpAgain()
    {
        // Six balls a pit, ten million positions: half a second, longer on a busy machine.
        const TAnalysedPosition slow = Position({6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 0);
        const TAnalysedPosition quick = Position({0, 0, 1, 0, 2, 0, 0, 1, 0, 0, 1, 0}, 1);
        TAnalysis analysis;
        analysis.Limits.Time = {};
        analysis.Limits.Nodes = 10'000'000;
        analysis.Follow({slow});
        QTest::qWait(50);  // under way, as a rule
        analysis.Follow({quick});
        QVERIFY(Done(analysis));
        QVERIFY(analysis.Rating(quick));
        QVERIFY(!analysis.Rating(slow));
        analysis.Follow({quick, slow});
        QVERIFY(Done(analysis));
        const TRatedMoves* rating = analysis.Rating(slow);
        QVERIFY(rating);
        QCOMPARE(rating->Moves.size(), std::size_t(PitsPerRow));
        QVERIFY(!rating->Cancelled);
    }

    // Beyond MaxAnalysedPositions, what was asked for before the last time goes.
    void WhatIsKeptStaysWithinItsBound()
    {
        std::vector<TAnalysedPosition> many;
        for (std::size_t i = 0; many.size() < MaxAnalysedPositions; ++i)
            many.push_back(Position({static_cast<int>(i % 7), static_cast<int>(i / 7 % 7), static_cast<int>(i / 49 % 7),
                                     static_cast<int>(i / 343 % 7), static_cast<int>(i / 2401 % 7), 1, 1, 1, 1, 1, 1, 1},
                                    0));
        TAnalysis analysis;
        analysis.Limits = DepthLimits(1);
        analysis.Follow(many);
        QVERIFY(Done(analysis));
        QCOMPARE(analysis.Kept(), MaxAnalysedPositions);
        const std::vector<TAnalysedPosition> later = {Position({9, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}, 0),
                                                      Position({9, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}, 1)};
        analysis.Follow(later);
        QVERIFY(Done(analysis));
        QVERIFY(analysis.Kept() <= later.size());
        for (const TAnalysedPosition& position : later)
            QVERIFY(analysis.Rating(position));
    }

    // The worker takes little of the time anything else wants: nice 19, not the idle
    // scheduling, which can keep the process from ending for a second on a busy machine.
    void TheWorkerRunsAtTheLowestPriority()
    {
        TAnalysis analysis;
        analysis.Limits = DepthLimits(1);
        analysis.Follow({Position({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0)});
        QVERIFY(Done(analysis));
        QCOMPARE(SchedulingOfThread("analysis"), std::make_pair(int(SCHED_OTHER), AnalysisNice));
    }
};

QTEST_GUILESS_MAIN(AnalysisTest)
#include "AnalysisTest.moc"
