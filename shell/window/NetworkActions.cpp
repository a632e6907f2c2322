// The main window's network game: "Játszma" › "Hálózati játék…" with its dialog, the bar above
// the board that says how the link stands and asks the other side's proposals (and, while no
// network game is on, offers the game the last run left unfinished), and the board turned for
// the guest, who sees his own row at the bottom. The game and the link are the
// controller's (NetworkGame.h); this only shows them and forwards the player's answers.
#include "Main.h"

#include "Address.h"
#include "BoardKeys.h"
#include "CodeProof.h"
#include "Filled.h"
#include "MessageBox.h"
#include "NetworkDialog.h"

#include <QLayout>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>

namespace {

// At most this many of this machine's addresses are named on the bar; the dialog lists all.
constexpr int AddressesOnTheBar = 3;

QString Text(const char* source, const char* disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("Network", source, disambiguation, n);
}

// What the bar says while it offers the game the last run left unfinished.
QString KeptGameWords()
{
    return TMainForm::tr("A program legutóbbi futásakor egy játszma félbemaradt.");
}

// What the other side proposes, for its player to answer.
QString ProposalWords(const TProposal& proposal, const QString& peer)
{
    switch (proposal.What) {
    case TProposalKind::Undo:
        if (proposal.Moves == 0)
            return Filled(Text("%1 visszavonást kér: a játszma a kezdetéig menne vissza."), {peer});
        return Filled(Text("%1 visszavonást kér: a játszmából %n lépés maradna.", nullptr, proposal.Moves), {peer});
    case TProposalKind::NewGame:
        return Filled(Text("%1 új játékot javasol, gödrönként %n golyóval.", nullptr, proposal.Start.Counts[0]), {peer});
    case TProposalKind::Open:
        return Filled(Text("%1 egy mentett játszmát nyitna meg: a játék annak állásából folytatódna."), {peer});
    }
    return {};
}

} // namespace

// The link's state as the status line says it after whose turn it is; empty without a network
// game.
QString TMainForm::LinkWords(const QString& peer) const
{
    switch (Net.Stage()) {
    case TNetworkGame::TStage::None:
        return {};
    case TNetworkGame::TStage::Waiting:
        return Text("hálózat: várakozás a vendégre");
    case TNetworkGame::TStage::Joining:
        return Text("hálózat: csatlakozás…");
    case TNetworkGame::TStage::Playing:
        return Filled(Net.Ours() ? Text("hálózat: %1, válaszára vár a javaslat") : Text("hálózat: %1, a kapcsolat áll"), {peer});
    case TNetworkGame::TStage::Dropped:
        return Filled(Text("hálózat: %1, a kapcsolat megszakadt"), {peer});
    case TNetworkGame::TStage::Over:
        return Filled(Text("hálózat: %1, a kapcsolat véget ért"), {peer});
    }
    return {};
}

// This machine's addresses where a guest may reach the host's port.
QString TMainForm::BarAddresses() const
{
    return LocalAddresses(Net.Port()).mid(0, AddressesOnTheBar).join(QStringLiteral(", "));
}

void TMainForm::BuildNetwork()
{
    OfferRoom = new QToolBar(this);
    OfferRoom->setObjectName(QStringLiteral("OfferRoom"));
    OfferRoom->setMovable(false);
    OfferRoom->setFloatable(false);
    OfferRoom->toggleViewAction()->setVisible(false);
    OfferBar = new TOfferBar(OfferRoom);
    OfferRoom->addWidget(OfferBar)->setVisible(true);
    addToolBar(Qt::TopToolBarArea, OfferRoom);
    OfferRoom->hide();

    connect(&Net, &TNetworkGame::Changed, this, &TMainForm::ShowNetwork);
    connect(&Net, &TNetworkGame::LinkLost, this, [this](const QString& reason, bool) {
        NetworkSaid = reason;
        ShowNetwork();
    });
    connect(&Net, &TNetworkGame::Resumed, this, [this] {
        NetworkSaid = Text("A kapcsolat helyreállt: a két fél ugyanazt a játszmát tartja, a játék folytatódik.");
        ShowNetwork();
    });
    connect(&Net, &TNetworkGame::Notice, this, [this](const QString& text) {
        NetworkSaid = text;
        ShowNetwork();
    });
    connect(&Net, &TNetworkGame::ProposalAnswered, this, [this](const TProposal&, bool agreed, bool ours) {
        if (ours && !agreed)
            NetworkSaid = Filled(Text("%1 nem fogadta el a javaslatot."), {QString::fromStdString(Game.Settings().PlayerNames[1 - Net.Me()])});
        ShowNetwork();
    });
}

bool TMainForm::HostGame(quint16 port, const QString& code)
{
    QString reason;
    NetworkSaid.clear();
    if (!Net.Host(port, code.isEmpty() ? NewInvitationCode() : code, reason)) {
        NetworkSaid = Filled(Text("A hálózati játék nem indítható: %1"), {reason});
        ShowNetwork();
        return false;
    }
    ShowNetwork();
    return true;
}

void TMainForm::JoinGame(const QString& host, quint16 port, const QString& code)
{
    NetworkSaid.clear();
    LastJoined = WrittenHostPort({host, port});
    Net.Join(host, port, code);
    ShowNetwork();
}

// While a network game is on, the entry offers to end it; otherwise the dialog.
void TMainForm::NetworkActionExecute()
{
    if (!Game.AtRest())
        return;
    if (Net.Active() && Net.Stage() != TNetworkGame::TStage::Over) {
        TMessageBox box(QMessageBox::Question, Text("Hálózati játék"), Text("Befejezed a hálózati játékot? A játszma a táblán marad."),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        if (box.exec() == QMessageBox::Yes)
            Net.Leave();
        return;
    }
    std::optional<TNetworkChoice> chosen;
    {
        TNetworkDialog dialog(this, Net.Port() ? Net.Port() : static_cast<quint16>(DefaultPort), LastJoined);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.Chosen();
    }
    if (!chosen || !Game.AtRest())
        return;
    LeaveEndedNetworkGame();
    if (chosen->Host)
        HostGame(chosen->Port, chosen->Code);
    else
        JoinGame(chosen->HostName, chosen->Port, chosen->Code);
}

bool TMainForm::LeaveEndedNetworkGame()
{
    if (Net.Stage() != TNetworkGame::TStage::Over)
        return false;
    Net.Leave();
    NetworkSaid.clear();
    ShowNetwork();
    return true;
}

TPlayerKind TMainForm::KindOf(int player) const
{
    if (Game.RemotePlayer() == player)
        return TPlayerKind::Network;
    return Game.Settings().ComputerPlayerIndex == player ? TPlayerKind::Computer : TPlayerKind::Human;
}

// The bar says, first, what the other side asks; then that ours waits for its answer; then what
// the link said last, until the player has read it; then how the link stands while it does not;
// then, while no network game is on, that the last run left a game unfinished, with the undo
// that brings it back ("Az előző játszma folytatása"), greyed while a move runs, until Esc
// closes the bar.
void TMainForm::ShowBar()
{
    if (!OfferBar)
        return;  // not made yet
    const QString peer = Net.Active() ? QString::fromStdString(Game.Settings().PlayerNames[1 - Net.Me()]) : QString();
    const TOfferBar::TChoice read{Text("&Rendben"), [this] {
                                      NetworkSaid.clear();
                                      ShowNetwork();
                                  }};
    const TOfferBar::TChoice leave{Text("Be&fejezés"), [this] {
                                       NetworkSaid.clear();
                                       Net.Leave();
                                   }};
    using TStage = TNetworkGame::TStage;
    if (const std::optional<TProposal>& theirs = Net.Theirs(); theirs && Net.Stage() == TStage::Playing) {
        OfferBar->Offer(ProposalWords(*theirs, peer), {{Text("&Elfogadom"), [this] { Net.Answer(true); }},
                                                       {Text("E&lutasítom"), [this] { Net.Answer(false); }}});
    } else if (Net.Ours() && Net.Stage() == TStage::Playing) {
        OfferBar->Offer(Filled(Text("A javaslat elment; várakozás %1 válaszára…"), {peer}), {});
    } else if (!NetworkSaid.isEmpty()) {
        std::vector<TOfferBar::TChoice> choices{read};
        if (Net.Stage() == TStage::Dropped && Net.Me() == 1)
            choices.insert(choices.begin(), {Text("Újra&csatlakozás"), [this] { Net.Rejoin(); }});
        if (Net.Stage() == TStage::Dropped || Net.Stage() == TStage::Waiting)
            choices.push_back(leave);
        OfferBar->Offer(NetworkSaid, choices);
    } else if (Net.Stage() == TStage::Waiting) {
        OfferBar->Offer(Filled(Text("Várakozás a vendégre. Meghívókód: %1; cím: %2."), {Net.Code(), BarAddresses()}), {leave});
    } else if (Net.Stage() == TStage::Dropped && Net.Me() == 0) {
        OfferBar->Offer(Filled(Text("A kapcsolat megszakadt; várakozás, hogy %1 visszatérjen. Meghívókód: %2; cím: %3."),
                               {peer, Net.Code(), BarAddresses()}),
                        {leave});
    } else if (Net.Stage() == TStage::Dropped) {
        OfferBar->Offer(Text("A kapcsolat megszakadt; újracsatlakozás…"), {{Text("Újra&csatlakozás"), [this] { Net.Rejoin(); }}, leave});
    } else if (Net.Stage() == TStage::Joining) {
        OfferBar->Offer(Filled(Text("Csatlakozás: %1…"), {LastJoined}), {{Text("&Megszakítás"), leave.Chosen}});
    } else if (Game.KeptOffered() && !KeptOfferClosed && !Net.Active()) {
        OfferBar->Offer(KeptGameWords(), {{tr("Az &előző játszma folytatása"), [this] { Game.Undo(); }}});
        for (QPushButton* button : OfferBar->Buttons()) {
            button->setEnabled(Game.AtRest());
            button->setToolTip(GameMenu.UndoMenuItem->shortcut().toString(QKeySequence::NativeText));
        }
    } else {
        OfferBar->Withdraw();
    }
    KeptOfferShown = !OfferBar->isHidden() && OfferBar->Text() == KeptGameWords();
    ShowOfferRoom();
}

void TMainForm::ShowNetwork()
{
    ShowBar();
    const QString peer = Net.Active() ? QString::fromStdString(Game.Settings().PlayerNames[1 - Net.Me()]) : QString();
    Status->ShowLink(LinkWords(peer));

    // The guest sees his own row at the bottom.
    Screen->Turn(Game.RemotePlayer() == 0);
    Marks->update();
    ShowTitle();
    UpdateGameMenu();
    Screen->ShowPlayablePits();
    if (Keys)
        Keys->Settle();
}

// The window grows by the bar's height as it shows, and gives it back as it hides, so that the
// board keeps its size; a maximised or full-screen window keeps its own. The bar's height is
// taken with its words and buttons of now in place.
void TMainForm::ShowOfferRoom()
{
    const bool shown = !OfferBar->isHidden();
    OfferRoom->setHidden(!shown);
    OfferBar->layout()->activate();
    OfferRoom->layout()->invalidate();
    const int height = shown ? OfferRoom->sizeHint().height() : 0;
    if (height == BarHeight)
        return;
    if (!isMaximized() && !isFullScreen())
        resize(width(), this->height() + height - BarHeight);
    BarHeight = height;
}
