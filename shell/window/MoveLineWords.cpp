#include "MoveLineWords.h"

#include "BoardAccessibility.h"
#include "Filled.h"
#include "Language.h"
#include "NumberWords.h"
#include "Table.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const char* const Context = "MoveLineWords";

QString Text(const char* source, int n = -1)
{
    return QCoreApplication::translate(Context, source, nullptr, n);
}

// A move's sentence, by where its last ball went: into the mover's store with another turn,
// into his store without one (the game's last move), into one of his own pits, or into one of
// the other player's; then by whether the computer played it. %1 the mover, %2 the pit played,
// %n the balls, %3 the pit the last ball went into, %4 its owner (the other player), %5 the
// article before %3 (Hungarian).
const char* const MoveSentences[4][2] = {
    {QT_TRANSLATE_N_NOOP("MoveLineWords", "%1: %2. gödör, %n golyó, az utolsó a tárba – újra lép"),
     QT_TRANSLATE_N_NOOP("MoveLineWords", "%1 (számítógép): %2. gödör, %n golyó, az utolsó a tárba – újra lép")},
    {QT_TRANSLATE_N_NOOP("MoveLineWords", "%1: %2. gödör, %n golyó, az utolsó a tárba"),
     QT_TRANSLATE_N_NOOP("MoveLineWords", "%1 (számítógép): %2. gödör, %n golyó, az utolsó a tárba")},
    {QT_TRANSLATE_N_NOOP("MoveLineWords", "%1: %2. gödör, %n golyó, az utolsó %5 %3. gödrébe"),
     QT_TRANSLATE_N_NOOP("MoveLineWords", "%1 (számítógép): %2. gödör, %n golyó, az utolsó %5 %3. gödrébe")},
    {QT_TRANSLATE_N_NOOP("MoveLineWords", "%1: %2. gödör, %n golyó, az utolsó %4 %3. gödrébe"),
     QT_TRANSLATE_N_NOOP("MoveLineWords", "%1 (számítógép): %2. gödör, %n golyó, az utolsó %4 %3. gödrébe")},
};

// The player's name as the settings of the line have it, or the spoken default where it is
// blank. A default name kept with the line ("Játékos 1", "Player 1": the history keeps the
// names as they were) is the default name in the language shown, as the window's labels are.
QString Name(const TMoveList& list, const TMoveLine& line, int player)
{
    const std::string& kept = list.Settings[line.Settings].Names[player];
    const std::string number = std::to_string(player + 1);
    if (kept == "Játékos " + number || kept == "Player " + number)
        return QString::fromStdString(DefaultNameInUse(player));
    return SpokenPlayerName(kept, player);
}

QString ResultWords(const TMoveList& list, const TMoveLine& line)
{
    if (line.Stores[0] == line.Stores[1])
        return Text(QT_TRANSLATE_NOOP("MoveLineWords", "Vége: döntetlen"));
    return Filled(Text(QT_TRANSLATE_NOOP("MoveLineWords", "Vége: %1 nyert, %2 : %3")),
                  {Name(list, line, line.Stores[0] > line.Stores[1] ? 0 : 1), QString::number(std::max(line.Stores[0], line.Stores[1])),
                   QString::number(std::min(line.Stores[0], line.Stores[1]))});
}

QString MoveWords(const TMoveList& list, const TMoveLine& line)
{
    int where = 3;
    if (!IsPit(line.LastField))
        where = line.Again ? 0 : 1;
    else if (OwnerOf(line.LastField) == line.Player)
        where = 2;
    const int digit = IsPit(line.LastField) ? DigitOf(line.LastField) : 0;
    const QString text = Filled(Text(MoveSentences[where][line.Computer], line.Balls),
                                {Name(list, line, line.Player), QString::number(DigitOf(line.Pit)), QString::number(digit),
                                 Name(list, line, 1 - line.Player), QString::fromUtf8(ArticleBefore(digit))});
    //: A move's number in its game, then the move.
    const QString numbered =
        line.Number > 0 ? Filled(Text(QT_TRANSLATE_NOOP("MoveLineWords", "%1. %2")), {QString::number(line.Number), text}) : text;
    //: A move that ended the game, then how it ended ("Vége: …").
    return line.GameOver ? Filled(Text(QT_TRANSLATE_NOOP("MoveLineWords", "%1 – %2")), {numbered, ResultWords(list, line)}) : numbered;
}

} // namespace

QString MoveLineWords(const TMoveList& list, const TMoveLine& line)
{
    switch (line.Kind) {
    case TMoveLineKind::NewGame:
        return Text(QT_TRANSLATE_NOOP("MoveLineWords", "Új játék"));
    case TMoveLineKind::Open:
        return Text(QT_TRANSLATE_NOOP("MoveLineWords", "Megnyitott játszma"));
    case TMoveLineKind::Unknown:
        //: The moves of a step that a game file of its first version did not keep.
        return Text(QT_TRANSLATE_NOOP("MoveLineWords", "Ismeretlen lépések"));
    case TMoveLineKind::Move:
        break;
    }
    return MoveWords(list, line);
}

QString CurrentLineWords(const QString& line)
{
    return Filled(Text(QT_TRANSLATE_NOOP("MoveLineWords", "%1 (ez az állás van a táblán)")), {line});
}

QString MoveLinePlayerName(const TMoveList& list, const TMoveLine& line, int player)
{
    return Name(list, line, player);
}
