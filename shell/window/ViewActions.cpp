// The main window's "Nézet" menu: the switches that change how the board shows the game, the
// list of moves beside the board, which takes its room from the window, and the language of the
// interface.
#include "Main.h"

#include "BoardAccessibility.h"
#include "About.h"
#include "DockWidth.h"
#include "Language.h"
#include "WindowKeys.h"

#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

void TMainForm::ShowViewSettings()
{
    ViewMenu->Show();
    Marks->ShowCounts(View.ShowBallCounts);
    ShowLastMove();
    ShowMoveDock();
    ShowStatusLine();
}

// The window grows by the line's height under the board, so that the board keeps its size,
// and gives it back as the line hides; a maximised or full-screen window keeps its size.
void TMainForm::ShowStatusLine()
{
    // The hint's line of why is the status line's while it is shown, the pit's tooltip's else.
    Marks->ShowHintInTooltip(!View.ShowStatusLine);
    if (Status->Shown() == View.ShowStatusLine)
        return;
    const bool keepSize = isMaximized() || isFullScreen();
    Status->SetShown(View.ShowStatusLine);
    if (!keepSize)
        resize(width(), height() + (View.ShowStatusLine ? Status->Height() : -Status->Height()));
}

// The list of moves is made the first time it is shown, hidden: a start without it does not
// wait for its window. It follows every change of the history and of the names.
void TMainForm::MakeMoveDock()
{
    MoveDock = new TMoveDock(Game, this);
    addDockWidget(Qt::RightDockWidgetArea, MoveDock);
    MoveDock->hide();
    MoveDockWidth = new TDockWidth(this, MoveDock, TMoveDock::Width);
    connect(MoveDock, &TMoveDock::CloseAsked, this, [this] {
        if (ViewMenu->MoveListItem->isChecked())
            ViewMenu->MoveListItem->trigger();
    });
    for (auto told : {&TGame::PositionLaid, &TGame::FlowEnded, &TGame::HistoryChanged, &TGame::NamesChanged,
                      &TGame::LastMoveChanged})
        connect(&Game, told, MoveDock, &TMoveDock::Follow);
}

// The window grows by the list's room beside the board, so that the board keeps its size and
// scale, and gives the room back when the list is hidden. It grows only as far as its screen
// allows, moving left to stay on it: on a screen too narrow for both, the board shrinks by
// the rest (it scales with the client area), and gets it back as the list hides. A maximised or
// full-screen window keeps its size.
void TMainForm::ShowMoveDock()
{
    if (!MoveDock) {
        if (!View.ShowMoveList)
            return;
        MakeMoveDock();
    }
    MoveDock->ShowAnalysis(View.ShowAnalysis && View.ShowMoveList);
    if (MoveDock->isHidden() != View.ShowMoveList)
        return;
    const bool keepSize = isMaximized() || isFullScreen();
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    if (!View.ShowMoveList) {
        const int room = MoveDock->width() + separator;
        const int before = std::exchange(WidthBeforeList, -1);
        MoveDock->hide();
        if (!keepSize)
            resize(before >= 0 ? before : std::max(width() - room, minimumSizeHint().width()), height());
        return;
    }
    MoveDock->show();
    MoveDock->Follow();
    if (keepSize)
        return;
    const QRect screenRoom = screen()->availableGeometry();
    const int frame = frameGeometry().width() - width();
    const int wanted = width() + MoveDockWidth->Width + separator;
    const int width = std::min(wanted, screenRoom.width() - frame);
    WidthBeforeList = width < wanted ? this->width() : -1;
    resize(width, height());
    resizeDocks({MoveDock}, {MoveDockWidth->Width}, Qt::Horizontal);
    if (isVisible() && frameGeometry().right() > screenRoom.right())
        move(std::max(screenRoom.left(), screenRoom.right() + 1 - frameGeometry().width()), y());
}

// The last move's mark when the player asks for it; the title tells of an extra turn either way.
void TMainForm::ShowLastMove()
{
    Marks->MarkLastMove(View.MarkLastMove ? Game.LastMove.Pits() : std::vector<int>());
    ShowTitle();
}

void TMainForm::ViewChanged()
{
    ShowViewSettings();
    Game.SetFastBalls(View.FastBalls);
    if (!View.SoundOn)
        Sound.Stop();
}

// ---------------------------------------------------------------------------------------------
// The language.

// The language is changed in the application: each window hears of it (QEvent::LanguageChange)
// and words itself again, this one in Retranslate.
void TMainForm::LanguageChosen()
{
    InterfaceTexts().Use(ChosenLanguage(View.Language));
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

// The names that are not stored are the default ones, in the new language.
void TMainForm::Retranslate()
{
    Form.retranslateUi(this);
    NameGameMenu(GameMenu);
    ViewMenu->Name();
    ViewMenu->Show();
    NameHelpMenu(HelpMenu);
    ShowBar();
    if (auto* about = findChild<QMessageBox*>(QStringLiteral("AboutBox")))
        NameAbout(*about);
    NameBoard(Form.ClientArea);
    Status->Retranslate();
    Game.FollowDefaultNames();
    ShowPlayerNames();
    DescribeBoard(Game.Board, Game.Settings().PlayerNames, Screen->Boxes);
    UpdateGameMenu();
}
