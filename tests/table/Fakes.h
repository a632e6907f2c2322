// Stand-ins for the window, its controls and the settings store, recording what the board
// did to them, and a driver that plays a flow at once, recording what it waited for.
#pragma once

#include "MemoryStore.h"
#include "MessageLog.h"
#include "Play.h"
#include "Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FakePaintBox : TPaintBox {
    int W = 74, H = 100;
    int Redraws = 0;

    FakePaintBox() = default;
    FakePaintBox(int w, int h) : W(w), H(h) {}
    void Redraw() override { ++Redraws; }
};

struct FakeLabel : TLabel {
    bool Bold = false;
    void SetBold(bool bold) override { Bold = bold; }
};

// The window's fourteen paint boxes and two labels, bound to a board by their tags.
struct FakeWindow {
    std::array<FakePaintBox, 12> Pits;
    std::array<FakePaintBox, 2> Stores{FakePaintBox(80, 220), FakePaintBox(80, 220)};
    std::array<FakeLabel, 2> Labels;

    std::vector<TTaggedControl> Controls()
    {
        std::vector<TTaggedControl> controls;
        for (int i = 0; i < 12; ++i)
            controls.push_back({i + 1, &Pits[i], nullptr, Pits[i].W, Pits[i].H});
        controls.push_back({13, &Stores[0], nullptr, Stores[0].W, Stores[0].H});
        controls.push_back({14, &Stores[1], nullptr, Stores[1].W, Stores[1].H});
        controls.push_back({15, nullptr, &Labels[0]});
        controls.push_back({16, nullptr, &Labels[1]});
        return controls;
    }
};

// Plays flows at once, as a host without a window does, recording in order what they waited
// for ("pop" for a ball into a pit, "cling" for one into a store, "pause 500") and,
// as the board's observer, every change of the cursor ("hourglass", "default").
struct FlowRecorder : TBoardObserver {
    struct Drop {
        TDropKind Kind;
        int PlayerToMove;  // of the board at the moment the ball was dropped
    };
    std::vector<Drop> Drops;
    std::vector<std::string> Events;
    std::vector<int> PausePits;  // the pit played after each pause
    const TMirvelTable* Board = nullptr;
    // Called at every wait, after it has been recorded.
    std::function<void(const TWait&)> OnWait;

    explicit FlowRecorder(TMirvelTable* board = nullptr) : Board(board)
    {
        if (board)
            board->Observer = this;
    }

    template <typename T>
    T Run(TFlow<T> flow)
    {
        return RunToEnd(std::move(flow), [this](const TWait& wait) {
            if (wait.Kind == TWait::TKind::Search) {
                // RunToEnd has run it: nothing of it is seen.
            } else if (wait.Kind == TWait::TKind::Ball) {
                Drops.push_back({wait.Drop, Board ? Board->PlayerToMove : -1});
                Events.push_back(wait.Drop == TDropKind::IntoStore ? "cling" : "pop");
            } else {
                Events.push_back("pause " + std::to_string(wait.Milliseconds));
                PausePits.push_back(wait.Pit);
            }
            if (OnWait)
                OnWait(wait);
        });
    }
    void SetCursor(TCursor cursor) override { Events.push_back(cursor == TCursor::Hourglass ? "hourglass" : "default"); }
    // The moves told, as begun and as sown, with the balls shown before each was sown; and the
    // last move they make.
    std::vector<TMoveRecord> Begun, Sown;
    std::vector<int> DropsBeforeSown;
    TLastMove Last;
    void MoveBegins(const TMoveRecord& move) override
    {
        Begun.push_back(move);
        Last.Begin(move);
    }
    void MoveSown(const TMoveRecord& move) override
    {
        Sown.push_back(move);
        DropsBeforeSown.push_back(static_cast<int>(Drops.size()));
        Last.Sown(move);
    }
    int Pauses() const
    {
        return static_cast<int>(std::count_if(Events.begin(), Events.end(), [](const std::string& e) { return e == "pause 500"; }));
    }
};

// Puts the random generator, the program's one state, back as it is at start-up, with a fixed
// seed.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReplaceRandom({});
        SeedRandom(12345);
    }
    void TearDown() override { ReplaceRandom({}); }
};

// The settings of two humans, otherwise the defaults.
inline TGivenSettings TwoHumans()
{
    TGivenSettings settings;
    settings.Values.ComputerPlayerIndex = -1;
    return settings;
}

// The computer playing the player at the degree, otherwise the defaults.
inline TGivenSettings ComputerPlays(int player, int degree = TSettings{}.ComputerPlayerDegree)
{
    TGivenSettings settings;
    settings.Values.ComputerPlayerIndex = player;
    settings.Values.ComputerPlayerDegree = degree;
    return settings;
}

// The ball counts of the twelve pits.
inline std::array<int, 12> PitCounts(const TMirvelTable& board)
{
    std::array<int, 12> counts{};
    for (int i = 0; i < 12; ++i)
        counts[i] = board.Pits[i].Count();
    return counts;
}

// Sets every pit to the given number of balls, each a new ball at a random free spot.
inline void SetPits(TMirvelTable& board, const std::array<int, 12>& counts)
{
    for (int i = 0; i < 12; ++i)
        board.Pits[i].Fill(counts[i]);
}
