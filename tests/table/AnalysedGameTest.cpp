// The game the analysis rates and its picture shows, read from the list of moves: the way from
// the first position of the board's game to the board's, over the variations it goes through,
// then on along what redo would bring; never the lines it leaves, nor another game.
#include "Fakes.h"

#include "AnalysedGame.h"
#include "MoveList.h"
#include "Play.h"
#include "History.h"
#include "Sowing.h"

namespace {

class AnalysedGameTest : public TableTest {
protected:
    FakeWindow Window;
    TMirvelTable Board;
    TGameHistory History;
    TGivenSettings Settings;

    void SetUp() override
    {
        TableTest::SetUp();
        Settings.Values.ComputerPlayerIndex = -1;  // one move a step
        Board.BindControls(Window.Controls());
        Board.NewGame(6);
    }

    TMoveList List() const { return TMoveList::Of(History, Board, TGameSettings::Of(Settings.Values)); }

    // The first pit of the player to move that holds balls, counted from one that turns with
    // the move's number.
    void Move(int move)
    {
        const int first = FirstPit(Board.PlayerToMove);
        int pit = first + move % PitsPerRow;
        while (Board.Pits[pit].Count() == 0)
            pit = pit == first + PitsPerRow - 1 ? first : pit + 1;
        RunToEnd(PlayHumanMove(Board, History, Settings, pit));
    }

    // The way by the tree itself: up from the board's position to its game's first (a new
    // game's, an opening's, or the oldest kept), then down the line redo would bring, within
    // the game.
    std::vector<std::size_t> Way() const
    {
        const std::vector<TKeptPosition>& kept = History.Positions;
        std::vector<std::size_t> way{History.Now};
        for (std::size_t at = History.Now; kept[at].Step.Kind == TStepKind::Move && kept[at].Parent != NoPosition;) {
            at = kept[at].Parent;
            way.insert(way.begin(), at);
        }
        for (std::size_t at = kept[History.Now].Redo; at != NoPosition && kept[at].Step.Kind == TStepKind::Move;
             at = kept[at].Redo)
            way.push_back(at);
        return way;
    }
};

// A tree of two games, the first with variations two deep: wherever the board lies, the
// picture's points lay the positions of that way in turn, the first its game's first line, the
// board's point marked, and the moves are the lines of the points after the first.
TEST_F(AnalysedGameTest, ThePointsAreTheWayOfTheBoardsPosition)
{
    for (int move = 0; move < 5; ++move)
        Move(move);  // positions 1 to 5
    History.GoTo(Board, 2);
    Move(3);  // 6 leaves 2: 3, 4 and 5 a variation under it
    History.GoTo(Board, 4);
    Move(1);  // 7 leaves 4, on the line played again: 5 a variation under 4
    History.GoTo(Board, 6);
    Move(2);  // 8: the line played through 6 again, 3 to 7 a variation with 5 two deep
    History.NewGame(Board, 6);
    Move(0);
    Move(1);
    ASSERT_EQ(History.Positions.size(), 12u);
    const TMoveList tree = List();
    ASSERT_TRUE(std::any_of(tree.Lines.begin(), tree.Lines.end(), [](const TMoveLine& line) { return line.Depth == 2; }));

    for (std::size_t position = 0; position < History.Positions.size(); ++position) {
        History.GoTo(Board, position);
        const TMoveList list = List();
        const TAnalysedGame game = TAnalysedGame::Of(list);
        const std::vector<std::size_t> way = Way();
        ASSERT_EQ(game.Points.size(), way.size()) << "at " << position;
        ASSERT_EQ(game.Moves.size(), way.size() - 1) << "at " << position;
        EXPECT_NE(list.Lines[game.Points.front()].Kind, TMoveLineKind::Move) << "at " << position;
        for (std::size_t point = 0; point < way.size(); ++point) {
            const TMoveLine& line = list.Lines[game.Points[point]];
            EXPECT_EQ(line.Position, way[point]) << "at " << position << ", point " << point;
            EXPECT_TRUE(line.Last);
            if (point > 0) {
                EXPECT_EQ(game.Moves[point - 1], game.Points[point]);
            }
        }
        ASSERT_GE(game.Marked, 0);
        EXPECT_EQ(list.Lines[game.Points[static_cast<std::size_t>(game.Marked)]].Position, position);
    }
}

// What is rated: each move's position before it, the board's last move first, back to the
// game's first move, then the moves to be redone in order. With no move, the game's first
// position.
TEST_F(AnalysedGameTest, TheMovesNearestTheBoardAreRatedFirst)
{
    std::vector<TCountPosition> before;
    for (int move = 0; move < 5; ++move) {
        before.push_back(TCountPosition::Of(TBoardState::Of(Board)));
        Move(move);
    }
    History.GoTo(Board, 3);
    const TMoveList list = List();
    const std::vector<TCountPosition> wanted = TAnalysedGame::Of(list).Wanted(list);
    const std::vector<TCountPosition> expected = {before[2], before[1], before[0], before[3], before[4]};
    EXPECT_TRUE(wanted == expected);

    History.NewGame(Board, 4);
    const TMoveList fresh = List();
    const TAnalysedGame start = TAnalysedGame::Of(fresh);
    EXPECT_TRUE(start.Moves.empty());
    EXPECT_EQ(start.Marked, 0);
    ASSERT_EQ(start.Wanted(fresh).size(), 1u);
    EXPECT_TRUE(start.Wanted(fresh).front() == TCountPosition::Of(TBoardState::Of(Board)));
}

// A game whose first position the history's bound has dropped begins with a move: its first
// point is the position that move was chosen in, which only its line lays, and the board's
// point is one further on.
TEST_F(AnalysedGameTest, AGameThatBeginsWithAMoveHasItsLineForTheFirstPoint)
{
    TMoveList list;
    for (int number = 1; number <= 3; ++number) {
        TMoveLine line;
        line.Number = number;
        line.Position = static_cast<std::size_t>(number - 1);
        line.Before.Counts[0] = number;
        list.Lines.push_back(line);
    }
    list.Now = 1;
    list.Current = 1;
    const TAnalysedGame game = TAnalysedGame::Of(list);
    EXPECT_EQ(game.Points, (std::vector<std::size_t>{0, 0, 1, 2}));
    EXPECT_EQ(game.Moves, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(game.Marked, 2);
    const std::vector<TCountPosition> wanted = game.Wanted(list);
    ASSERT_EQ(wanted.size(), 3u);
    EXPECT_EQ(wanted[0].Counts[0], 2);
    EXPECT_EQ(wanted[1].Counts[0], 1);
    EXPECT_EQ(wanted[2].Counts[0], 3);
}

} // namespace
