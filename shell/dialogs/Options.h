// The options dialog "Beállítások". Made for one use: filled from the game's settings, shown
// modally, and on "Ok" its choices are the settings the game takes. After the controls of its
// design come the strengths' names under the track bar's ticks ("Kezdő" to "Erős") and who
// begins a new game ("Kezd:"); the dialog grows to fit its texts in either language.
#pragma once

#include "Settings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TOptionsForm;
}
class QCheckBox;

class TOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsForm(QWidget* owner);
    ~TOptionsForm() override;

    // Shows the settings: the names, the box of the computer's player (neither when there is
    // no computer player), the strength and the balls per pit, each out-of-range number at the
    // nearer end of its track bar, and the master's box ("Mester"), which greys the strength's
    // track bar while it is checked; and who begins (player 0 for a choice beyond those offered).
    void Fill(const TSettings& settings);
    // The settings with the dialog's choices in them; the rest as they are.
    TSettings Chosen(TSettings settings) const;

    // Keeps at most one of the two computer boxes checked.
    void ComputerCheck(QCheckBox* clicked);

    std::unique_ptr<Ui::TOptionsForm> Form;

private:
    void FitToTexts();
};
