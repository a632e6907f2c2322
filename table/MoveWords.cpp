/*
 * Composes the text of one line of the list of moves. MoveLineText looks up the settings the line
 * refers to, gives a new or opened game a fixed text, and builds a move's text from its number,
 * player, pit, balls and last field. SpokenName supplies the player names throughout, so a blank
 * name reads the same wherever it occurs.
 */
#include "MoveWords.h"

#include "NumberWords.h"
#include "PlayerName.h"
#include "Table.h"

#include <algorithm>

namespace {

const char* const ComputerMark = " (számítógép)";
const char* const AgainWords = " – újra lép";

// Where the last ball of the mover's move went: his store, one of his own pits ("az 5.
// gödrébe", into his 5th pit) or one of the other player's ("Béla 1. gödrébe").
std::string LastBallWords(const TGameSettings& settings, const TMoveLine& line)
{
    if (!IsPit(line.LastField))
        return "a tárba";
    const int digit = DigitOf(line.LastField);
    const int owner = OwnerOf(line.LastField);
    // The article depends on how the number is spoken: "a 3.", but "az 5.".
    const std::string whose = owner == line.Player ? ArticleBefore(digit) : SpokenName(settings, owner);
    return whose + " " + std::to_string(digit) + ". gödrébe";
}

std::string ResultWords(const TGameSettings& settings, const TMoveLine& line)
{
    const int s0 = line.Stores[0], s1 = line.Stores[1];
    if (s0 == s1)
        return "Vége: döntetlen";
    const int winner = s0 > s1 ? 0 : 1;
    // The winner's balls come first whichever player won: stores of 11 and 25 give "25 : 11" for
    // player 1.
    return "Vége: " + SpokenName(settings, winner) + " nyert, " + std::to_string(std::max(s0, s1)) + " : " +
           std::to_string(std::min(s0, s1));
}

} // namespace

std::string SpokenName(const TGameSettings& settings, int player)
{
    const std::string_view name = ShownName(settings.Names[player]);
    return name.empty() ? std::to_string(player + 1) + ". játékos" : std::string(name);
}

std::string MoveLineText(const TMoveList& list, const TMoveLine& line)
{
    // Names come from the line's own settings, since an opening can change them within one list.
    const TGameSettings& settings = list.Settings[line.Settings];
    switch (line.Kind) {
    case TMoveLineKind::NewGame:
        return "Új játék";
    case TMoveLineKind::Open:
        return "Megnyitott játszma";
    case TMoveLineKind::End: {
        if (line.GameOver)
            return ResultWords(settings, line);
        return "Most " + SpokenName(settings, line.Player) + (line.Computer ? ComputerMark : "") +
               (line.Again ? " újra lép" : " lép");
    }
    case TMoveLineKind::Move:
        break;
    }
    std::string text;
    // Number 0 means the count is not known, so the text starts with the name.
    if (line.Number > 0)
        text = std::to_string(line.Number) + ". ";
    text += SpokenName(settings, line.Player);
    if (line.Computer)
        text += ComputerMark;
    // Pit, Balls and LastField are filled in only for moves, so the other kinds must have returned
    // before this.
    text += ": " + std::to_string(DigitOf(line.Pit)) + ". gödör, " + std::to_string(line.Balls) + " golyó, az utolsó " +
            LastBallWords(settings, line);
    if (line.Again)
        text += AgainWords;
    return text;
}
