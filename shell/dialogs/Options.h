// The options dialog "Beállítások". Made for one use: filled from the game settings, shown
// modally, and on "Ok" its choices are applied to them.
#pragma once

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

    // Shows the current settings: the names, the box of the computer's player (neither when
    // there is no computer player), the strength and the balls per pit, each out-of-range
    // number at the nearer end of its track bar, and the master's box ("Mester"), which greys
    // the strength's track bar while it is checked.
    void Fill();
    // Takes the dialog's choices into the settings.
    void Apply() const;

    // Keeps at most one of the two computer boxes checked.
    void ComputerCheck(QCheckBox* clicked);

    std::unique_ptr<Ui::TOptionsForm> Form;
};
