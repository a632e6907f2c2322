/*
 * Lets the player host or join a network game and turns the input into one TNetworkChoice. Follow
 * refreshes the texts that depend on the tab and the port, on each change of either. Confirm reads
 * the tab in front: hosting is accepted as it stands, while joining must first pass the checks of
 * address and code. The caller reads Chosen after the dialog is accepted.
 */
#include "NetworkDialog.h"

#include "Address.h"
#include "Centre.h"
#include "CodeProof.h"
#include "ui_NetworkDialog.h"

#include <QEvent>
#include <QPushButton>

TNetworkDialog::TNetworkDialog(QWidget* owner, quint16 port, const QString& joined)
    : QDialog(owner)
    , Form(std::make_unique<Ui::TNetworkDialog>())
{
    Form->setupUi(this);
    Form->Port->setValue(port);
    Form->OwnCode->setText(NewInvitationCode());
    QFont code = Form->OwnCode->font();
    code.setPointSizeF(code.pointSizeF() * 1.6);
    code.setBold(true);
    Form->OwnCode->setFont(code);
    Form->Address->setText(joined);
    Form->Address->setMaxLength(300);
    Form->Code->setMaxLength(InvitationCodeDigits);
    Form->Code->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(Form->Port, &QSpinBox::valueChanged, this, &TNetworkDialog::Follow);
    connect(Form->Tabs, &QTabWidget::currentChanged, this, &TNetworkDialog::Follow);
    connect(Form->Buttons, &QDialogButtonBox::accepted, this, &TNetworkDialog::Confirm);
    connect(Form->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The port was set before its signal was connected, so the first texts need this call; it
    // comes before the resize because the size hint depends on them.
    Follow();
    resize(sizeHint().expandedTo(QSize(460, 0)));
    if (owner)
        CentreOver(this, owner);
}

TNetworkDialog::~TNetworkDialog() = default;

void TNetworkDialog::Follow()
{
    const bool host = Form->Tabs->currentWidget() == Form->HostTab;
    Form->Addresses->setPlainText(LocalAddresses(static_cast<quint16>(Form->Port->value())).join(u'\n'));
    Form->Buttons->button(QDialogButtonBox::Ok)->setText(host ? tr("&Indítás") : tr("Csatlakozás"));
    Form->Error->clear();
}

void TNetworkDialog::Confirm()
{
    // HostName, Port and Code are filled only after both checks of a join, so a refused one leaves
    // them empty and 0.
    Choice = {};
    Choice.Host = Form->Tabs->currentWidget() == Form->HostTab;
    if (Choice.Host) {
        Choice.Port = static_cast<quint16>(Form->Port->value());
        Choice.Code = Form->OwnCode->text();
        accept();
        return;
    }
    const std::optional<THostPort> address = ReadHostPort(Form->Address->text().trimmed());
    if (!address) {
        Form->Error->setText(tr("A cím nem jó: gépnév vagy IP-cím, kettőspont és port kell, például 192.168.1.5:24680 vagy [::1]:24680."));
        Form->Address->setFocus();
        return;
    }
    const QString code = Form->Code->text().trimmed();
    if (!IsInvitationCode(code)) {
        Form->Error->setText(tr("A meghívókód hat számjegy."));
        Form->Code->setFocus();
        return;
    }
    Choice.HostName = address->Host;
    Choice.Port = address->Port;
    Choice.Code = code;
    accept();
}

void TNetworkDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Form->retranslateUi(this);
        // Has to follow retranslateUi, so that the OK button gets its own text for the current
        // tab; it also clears an error written in the former language.
        Follow();
    }
}
