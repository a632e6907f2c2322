#include "BoardScreen.h"

#include "Game.h"
#include "NameLabel.h"
#include "PaintBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <array>

TBoardScreen::TBoardScreen(QWidget* clientArea, const TGame& game)
    : ClientArea(clientArea)
    , Game(game)
{
    ClientArea->installEventFilter(this);
    Boxes = TBoardBoxes::Of(ClientArea);
    for (TPaintBoxWidget* box : Boxes.Fields) {
        connect(box, &TPaintBoxWidget::Painting, this, &TBoardScreen::PaintBoxPaint);
        connect(box, &TPaintBoxWidget::RedrawAsked, this, &TBoardScreen::PaintBoxRedraw);
    }
    // The window makes the board's screen before anything else that hears the game, so that
    // the pits are enabled as the board stands when the others are told.
    connect(&Game, &TGame::FieldChanged, this, &TBoardScreen::EnablePits);
    connect(&Game, &TGame::PlayerToMoveChanged, this, &TBoardScreen::EnablePits);
}

std::vector<TTaggedControl> TBoardScreen::TaggedControls() const
{
    std::vector<TTaggedControl> controls;
    for (QObject* child : ClientArea->children()) {
        const QVariant tag = child->property("tag");
        if (!tag.isValid())
            continue;
        TPaintBoxWidget* box = Boxes.Field(Boxes.FieldOf(qobject_cast<QWidget*>(child)));
        // A field keeps the box's designed size, whatever the window's scale.
        const QSize size = box ? box->Designed.size() : QSize(0, 0);
        controls.push_back({tag.toInt(), box, qobject_cast<TNameLabel*>(child), size.width(), size.height()});
    }
    return controls;
}

void TBoardScreen::EnablePits()
{
    for (int pit = 0; pit < PitCount; ++pit)
        Boxes.Pit(pit)->setEnabled(Game.Board.IsPlayable(pit));
}

// A pit plays when it is enabled (a non-empty pit of the player to move), nothing runs and the
// player to move is a human. (Qt shows no widget's own pointer over a disabled one anyway.)
void TBoardScreen::ShowPlayablePits()
{
    const bool humanToMove = Game.HumanMayPlay();
    for (int pit = 0; pit < PitCount; ++pit) {
        TPaintBoxWidget* box = Boxes.Pit(pit);
        if (humanToMove && box->isEnabled())
            box->setCursor(Qt::PointingHandCursor);
        else
            box->unsetCursor();
    }
}

// Turned half round, each pit lies where the pit across the board lay (the pit six on in sowing
// order), each store where the other's lay, each name where the other's lay: the row that was
// the top one, right to left, is the bottom one, left to right.
void TBoardScreen::Turn(bool turned)
{
    if (turned == IsTurned)
        return;
    IsTurned = turned;
    for (int pit = 0; pit < PitsPerRow; ++pit)
        SwapDesignedPlaces(Boxes.Pit(pit), Boxes.Pit(pit + PitsPerRow));
    SwapDesignedPlaces(Boxes.Field(StoreField(0)), Boxes.Field(StoreField(1)));
    std::array<TNameLabel*, PlayerCount> labels{};
    for (const TTaggedControl& control : TaggedControls())
        if (const int player = PlayerOfLabelTag(control.Tag); player >= 0 && player < PlayerCount)
            labels[player] = dynamic_cast<TNameLabel*>(control.Label);
    if (labels[0] && labels[1])
        labels[0]->SwapRooms(*labels[1]);
    for (TPaintBoxWidget* box : Boxes.Fields)
        if (box)
            box->Painted = false;
    LayOutBoard(ClientArea, Layout);
    ClientArea->update();
}

void TBoardScreen::PaintBoxPaint(TPaintBoxWidget* sender, QPainter& painter)
{
    const int field = Boxes.FieldOf(sender);
    if (field < 0)
        return;
    const TField& shown = Game.Board.Field(field);
    if (!shown.DrawingEnabled)
        return;
    const QRect& designed = sender->Designed;
    DrawField(painter, shown, designed.topLeft(), designed.size(), Pictures,
              TBoardView{Layout.Origin - QPointF(sender->pos()), Layout.Scale});
    SpotsOf(shown, designed.topLeft(), sender->Shown);
    sender->Painted = true;
}

// The whole board is drawn again after every tick, but during an animation most fields lie
// still: a box is painted again only when its balls would land on other pixels.
void TBoardScreen::PaintBoxRedraw(TPaintBoxWidget* sender)
{
    const int field = Boxes.FieldOf(sender);
    if (field >= 0 && sender->Painted) {
        SpotsOf(Game.Board.Field(field), sender->Designed.topLeft(), Spots);
        if (Spots == sender->Shown)
            return;
    }
    sender->update();
}

// The board picture at the device pixels where the fields take their pieces from it, on the
// colour of the board's edge where the window's shape leaves room around it. Only the region
// asked for is drawn: a name label or the marks' layer changes a few rectangles of the client
// area, and the rest of the board is not copied again for them.
void TBoardScreen::FormPaint(const QRegion& region)
{
    QPainter painter(ClientArea);
    for (const QRect& rect : region)
        painter.fillRect(rect, Pictures.Margin);
    DrawBoard(painter, Pictures, TBoardView{Layout.Origin, Layout.Scale}, region);
}

// The board and its controls scale with the client area.
void TBoardScreen::FormResize()
{
    Layout = TBoardLayout::Fit(ClientArea->size());
    LayOutBoard(ClientArea, Layout);
}

bool TBoardScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ClientArea && event->type() == QEvent::Paint) {
        FormPaint(static_cast<QPaintEvent*>(event)->region());
        return true;
    }
    if (watched == ClientArea && event->type() == QEvent::Resize)
        FormResize();
    return QObject::eventFilter(watched, event);
}
