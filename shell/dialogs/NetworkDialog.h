// "Hálózati játék": the player hosts a game (a port, the default one offered, with this
// machine's addresses and a fresh invitation code of six digits to tell the other player) or
// joins one (the host's address with its port, and the code he was told). Made for one use,
// shown modally; on "Indítás" or "Csatlakozás" its choice is what the window starts. What is
// typed is checked here: the dialog stays open, saying what is wrong, until it is right.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TNetworkDialog;
}

struct TNetworkChoice {
    bool Host = true;
    quint16 Port = 0;      // the host's port: ours, or the one joined
    QString HostName;      // the host joined (a name, an IPv4 or an IPv6 address)
    QString Code;          // six digits
};

class TNetworkDialog : public QDialog {
    Q_OBJECT

public:
    // Offers the port to host on, and the address last joined.
    TNetworkDialog(QWidget* owner, quint16 port, const QString& joined);
    ~TNetworkDialog() override;

    // What the player chose, once the dialog is accepted.
    const TNetworkChoice& Chosen() const { return Choice; }

    std::unique_ptr<Ui::TNetworkDialog> Form;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The texts that follow the choices: the addresses with the port, the button's text.
    void Follow();
    void Confirm();

    TNetworkChoice Choice;
};
