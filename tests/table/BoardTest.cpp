// The board: a new game, copies, its controls and its view.
#include "Fakes.h"

namespace {

TEST_F(TableTest, NewGameFillsEveryPitWithBallsAtRest)
{
    TMirvelTable board;
    // A filled store and the second player to move give NewGame something to reset, so the checks
    // of the stores and the player below don't pass merely because the board was new.
    board.Stores[1].Fill(7);
    board.PlayerToMove = 1;
    board.NewGame(5);
    for (const TField& pit : board.Pits) {
        ASSERT_EQ(pit.Count(), 5);
        EXPECT_TRUE(pit.SimulationEnabled);
        for (const TBall& ball : pit.Balls)
            EXPECT_FALSE(ball.IsMoving());
        // Each pair of balls is tried once, ten pairs for five balls.
        for (int i = 0; i < pit.Count(); ++i)
            for (int j = i + 1; j < pit.Count(); ++j)
                EXPECT_FALSE(pit.Ball(i).Overlaps(pit.Ball(j)));
    }
    EXPECT_EQ(board.Stores[0].Count(), 0);
    EXPECT_EQ(board.Stores[1].Count(), 0);
    EXPECT_EQ(board.PlayerToMove, 0);
    EXPECT_FALSE(board.IsGameOver());
}

TEST_F(TableTest, NewGameTakesAnyBallCountThatFitsAPit)
{
    // Counts beyond the dialog's 4 to 6 come only from a settings file edited by hand: none
    // is over at once, a negative count is none, and a huge one is held to what a pit can take.
    struct Case {
        int Setting, PerPit;
        bool Over;
    };
    // Only the counts that leave the pits empty, 0 and -3, end the game at once; 1 << 30 comes out
    // as MaxPiecesPerPit.
    for (const Case& c : {Case{0, 0, true}, Case{-3, 0, true}, Case{1, 1, false}, Case{9, 9, false},
                          Case{1 << 30, MaxPiecesPerPit, false}}) {
        TMirvelTable board;
        board.NewGame(c.Setting);
        EXPECT_EQ(PitCounts(board)[7], c.PerPit) << c.Setting;
        EXPECT_EQ(board.IsGameOver(), c.Over) << c.Setting;
    }
}

TEST_F(TableTest, ACopyOfTheBoardIsDeep)
{
    FakeWindow window;
    TMirvelTable board;
    board.BindControls(window.Controls());
    board.NewGame(6);
    // Pit 2 sows its six balls into pits 3 to 8, so pit 8 holds 7 and the turn passes to player 1.
    // The copy thus has a player other than a new game's to take over.
    RunToEnd(board.Move(2, false));

    TMirvelTable copy;
    copy = board;
    EXPECT_EQ(copy.PlayerToMove, board.PlayerToMove);
    EXPECT_EQ(copy.PlayerLabels, board.PlayerLabels);
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(copy.Pits[i].Count(), board.Pits[i].Count());
        EXPECT_EQ(copy.Pits[i].PaintBox, board.Pits[i].PaintBox);
        for (int b = 0; b < board.Pits[i].Count(); ++b) {
            const TBall& x = board.Pits[i].Ball(b);
            const TBall& y = copy.Pits[i].Ball(b);
            EXPECT_EQ(x.ImageIndex, y.ImageIndex);
            EXPECT_EQ(x.X, y.X);
            EXPECT_EQ(x.Y, y.Y);
            EXPECT_EQ(x.Speed, y.Speed);
            EXPECT_EQ(x.Direction, y.Direction);
        }
    }

    // The copy points to the same paint boxes as the board, so its drawing is switched off before
    // it plays on; the flag itself must stay separate, as the last check of the board shows.
    copy.SetDrawingEnabled(false);
    // Pit 8 belongs to the player now to move. The move empties it in the copy, while the board's
    // must keep its 7 balls.
    RunToEnd(copy.Move(8, false));
    copy.Pits[0].Balls[0].X = 99;
    EXPECT_EQ(board.Pits[8].Count(), 7);
    EXPECT_NE(board.Pits[0].Ball(0).X, 99);
    EXPECT_TRUE(board.Pits[8].DrawingEnabled);

    const TMirvelTable constructed(board);
    EXPECT_EQ(PitCounts(constructed), PitCounts(board));
}

TEST_F(TableTest, BindControlsFollowsTheTags)
{
    FakePaintBox pit0(74, 100), store1(80, 220), stray(5, 5), late(10, 10);
    FakeLabel label0, label1;
    TMirvelTable board;
    // The tag decides, not the place in the list: 1 is the first pit, 14 the second store, 15 and
    // 16 the labels, given here in reverse. Tags 0 and 17 lie just outside the range and must bind
    // nothing.
    board.BindControls({{0, &stray, nullptr, 5, 5},
                        {1, &pit0, nullptr, 74, 100},
                        {14, &store1, nullptr, 80, 220},
                        {17, &late, nullptr, 10, 10},
                        {16, nullptr, &label1},
                        {15, nullptr, &label0}});
    EXPECT_EQ(board.Pits[0].PaintBox, &pit0);
    EXPECT_EQ(board.Stores[1].PaintBox, &store1);
    EXPECT_EQ(board.Stores[1].Width, 80);
    EXPECT_EQ(board.Stores[1].Height, 220);
    EXPECT_EQ(board.PlayerLabels[0], &label0);
    EXPECT_EQ(board.PlayerLabels[1], &label1);
    for (int i = 1; i < 12; ++i) {
        EXPECT_EQ(board.Pits[i].PaintBox, nullptr);
        // A field left unbound keeps its width of 200, whereas a bound one takes its control's
        // size.
        EXPECT_EQ(board.Pits[i].Width, 200);
    }
    EXPECT_EQ(board.Stores[0].PaintBox, nullptr);

    EXPECT_EQ(board.Pits[0].Width, 74);
    EXPECT_EQ(board.Pits[0].Height, 100);

    // A field without a control is never drawn and does not fail.
    board.Pits[5].Fill(3);
    board.DrawAll();
    EXPECT_EQ(stray.Redraws + late.Redraws, 0);
}

TEST_F(TableTest, UpdateViewDrawsEveryFieldAndMarksThePlayerToMove)
{
    FakeWindow window;
    TMirvelTable board;
    board.BindControls(window.Controls());
    board.PlayerToMove = 1;
    board.UpdateView();
    EXPECT_FALSE(window.Labels[0].Bold);
    EXPECT_TRUE(window.Labels[1].Bold);
    for (const FakePaintBox& box : window.Pits)
        EXPECT_EQ(box.Redraws, 1);
    for (const FakePaintBox& box : window.Stores)
        EXPECT_EQ(box.Redraws, 1);

    board.PlayerToMove = 0;
    board.UpdateView();
    EXPECT_TRUE(window.Labels[0].Bold);
    EXPECT_FALSE(window.Labels[1].Bold);

    board.SetDrawingEnabled(false);
    board.UpdateView();
    board.Pits[3].Fill(2);
    // The two views drawn so far make 2; with drawing off, neither UpdateView nor Fill adds to
    // them. DrawAll then brings the third.
    EXPECT_EQ(window.Pits[3].Redraws, 2);
    board.SetDrawingEnabled(true);
    board.DrawAll();
    EXPECT_EQ(window.Pits[3].Redraws, 3);
}

TEST_F(TableTest, UpdateViewWorksWithoutLabels)
{
    TMirvelTable board;
    // No controls are bound, so both the labels and the paint boxes are missing here, and the call
    // has to get by without them.
    board.UpdateView();
    EXPECT_EQ(board.PlayerLabels[0], nullptr);
}

} // namespace
