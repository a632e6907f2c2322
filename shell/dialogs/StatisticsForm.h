// "Statisztika": how the player does, as the statistics' file holds it (StatisticsFile.h): a
// table of a row for each opponent (another human, the degrees the options offer, the master;
// the degrees of a hand-edited settings file and the network's player only when they have
// games), its wins, draws and losses, the best and the mean store and the longest run of
// wins; a line under it of whose results they are; and "Nullázás…", which forgets every game
// once the player has said yes to it.
//
// The window reads the file as it opens, and again whenever Refresh is called (a game has
// been counted meanwhile).
#pragma once

#include "Settings.h"
#include "Statistics.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TStatisticsFile;

class TStatisticsForm : public QDialog {
    Q_OBJECT

public:
    // The names are the players' now: the first player's is said under the table.
    TStatisticsForm(TStatisticsFile& file, const TPlayerNames& names, QWidget* owner);

    // Reads the file again and shows what it holds.
    void Refresh();

    QTableWidget* Table;
    QLabel* Note;
    QPushButton* ResetButton;
    QPushButton* CloseButton;
    // The opponent each row of the table shows, in order.
    std::vector<TOpponent> Shown;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Show(const TStatisticsRows& rows);
    void FitTable();
    // Asks first; on yes every game is forgotten, and a failure is said.
    void AskReset();

    TStatisticsFile& File;
};

// The opponent's name as the table shows it.
QString OpponentName(TOpponent opponent);
