#include "StatusLine.h"

#include "Filled.h"
#include "HintWords.h"
#include "NumberWords.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

// The room between the text and the window's edges.
constexpr int TextMargin = 4;

// By whether the player is a human here, the computer or the other side of a network game,
// then by whether he plays again: the title's words.
const char* const TurnTexts[3][2] = {
    {QT_TRANSLATE_NOOP("StatusLine", "%1 lép"), QT_TRANSLATE_NOOP("StatusLine", "%1 újra lép")},
    {QT_TRANSLATE_NOOP("StatusLine", "%1 (számítógép) lép"), QT_TRANSLATE_NOOP("StatusLine", "%1 (számítógép) újra lép")},
    {QT_TRANSLATE_NOOP("StatusLine", "%1 lép (hálózat)"), QT_TRANSLATE_NOOP("StatusLine", "%1 újra lép (hálózat)")},
};

QString TurnText(const TTurn& turn)
{
    if (turn.Result)
        return *turn.Result;
    if (turn.Over)
        return QCoreApplication::translate("StatusLine", "A játszma véget ért");
    if (turn.Demo)
        return Filled(QCoreApplication::translate("StatusLine", "Bemutató: %1 lép – egy billentyű vagy kattintás megállítja"), {turn.Player});
    const int kind = turn.Network ? 2 : turn.Computer ? 1 : 0;
    QString text = Filled(QCoreApplication::translate("StatusLine", TurnTexts[kind][turn.Again]), {turn.Player});
    if (turn.Thinking)
        text += QCoreApplication::translate("StatusLine", " – a számítógép gondolkodik…");
    return text;
}

// The pit's number, with the Hungarian article before it: "az 1.", "a 2." (a translation may
// leave the article out).
QStringList PitWords(int digit)
{
    return {QString::fromUtf8(ArticleBefore(digit)), QString::number(digit)};
}

QString RefusalText(TRefusal why, int digit, const QString& owner)
{
    switch (why) {
    case TRefusal::Busy:
        return QCoreApplication::translate("StatusLine", "várj, amíg a lépés véget ér");
    case TRefusal::ComputersTurn:
        return QCoreApplication::translate("StatusLine", "most a számítógép lép");
    case TRefusal::GameOver:
        return QCoreApplication::translate("StatusLine", "a játszmának vége, új játék: Ctrl+N");
    case TRefusal::OthersPit:
        //: The article before the pit's number, the number in its owner's row, the owner.
        return Filled(QCoreApplication::translate("StatusLine", "%1 %2. gödör %3 sorában van"), PitWords(digit) << owner);
    case TRefusal::Empty:
        //: The article before the pit's number, the number in its owner's row.
        return Filled(QCoreApplication::translate("StatusLine", "%1 %2. gödör üres"), PitWords(digit));
    case TRefusal::NetworkTurn:
        return QCoreApplication::translate("StatusLine", "most a másik fél lép, a hálózaton");
    case TRefusal::LinkWaits:
        return QCoreApplication::translate("StatusLine", "a lépés most nem mehet át a hálózaton");
    case TRefusal::None:
        break;
    }
    return {};
}

} // namespace

TStatusLine::TStatusLine(QMainWindow* window) : QObject(window), Window(window) {}

QStatusBar* TStatusLine::Bar()
{
    if (!Label) {
        QStatusBar* bar = Window->statusBar();
        bar->setSizeGripEnabled(false);
        bar->setObjectName(QStringLiteral("StatusLine"));
        Label = new QLabel(bar);
        Label->setObjectName(QStringLiteral("StatusText"));
        // A name comes from outside: it is shown as it stands.
        Label->setTextFormat(Qt::PlainText);
        Label->setContentsMargins(TextMargin, 0, TextMargin, 0);
        bar->addWidget(Label, 1);
        bar->hide();
        Update();
    }
    return Window->statusBar();
}

void TStatusLine::SetShown(bool shown)
{
    if (!shown && !Label)
        return;
    Bar()->setVisible(shown);
}

bool TStatusLine::Shown() const
{
    return Label && !Window->statusBar()->isHidden();
}

int TStatusLine::Height() const
{
    return Label ? Window->statusBar()->sizeHint().height() : 0;
}

void TStatusLine::ShowTurn(const TTurn& turn)
{
    if (turn == Turn)
        return;
    Turn = turn;
    Update();
}

void TStatusLine::ShowHint(const THintReason& reason)
{
    Hint = reason;
    Update();
}

void TStatusLine::ShowRefusal(TRefusal why, int digit, const QString& owner)
{
    Refused = why;
    RefusedDigit = digit;
    RefusedOwner = owner;
    Update();
}

void TStatusLine::ClearRefusal()
{
    if (Refused == TRefusal::None)
        return;
    Refused = TRefusal::None;
    Update();
}

void TStatusLine::ShowLink(const QString& state)
{
    Link = state;
    Update();
}

void TStatusLine::Retranslate()
{
    Update();
}

QString TStatusLine::Text() const
{
    QString text = TurnText(Turn);
    if (Refused != TRefusal::None)
        text += QStringLiteral(" – ") + RefusalText(Refused, RefusedDigit, RefusedOwner);
    else if (IsPit(Hint.Pit))
        //: The article before the pit's number, the number in its owner's row, why (HintWords).
        text += QStringLiteral(" – ") + Filled(QCoreApplication::translate("StatusLine", "tipp: %1 %2. gödör (%3)"),
                                               PitWords(DigitOf(Hint.Pit)) << HintWhyWords(Hint));
    if (!Link.isEmpty())
        text += QStringLiteral(" | ") + Link;
    return text;
}

// The label's accessible name is its text: Qt tells a screen reader of each new name.
void TStatusLine::Update()
{
    if (!Label)
        return;
    const QString text = Text();
    if (Label->text() == text)
        return;
    Label->setText(text);
    Label->setAccessibleName(text);
}
