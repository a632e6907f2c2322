#include "Options.h"

#include "Centre.h"
#include "Font.h"
#include "NameLength.h"
#include "ui_Options.h"

namespace {

// The layout's label widths were made for Tahoma; a wider font would clip their text. A label
// too narrow for its text grows away from the side it is aligned to.
void FitLabel(QLabel* label)
{
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    QRect place = label->geometry();
    if (label->alignment() & Qt::AlignRight)
        place.setLeft(place.right() + 1 - needed);
    else
        place.setWidth(needed);
    label->setGeometry(place);
}

} // namespace

TOptionsForm::TOptionsForm(QWidget* owner)
    : QDialog(owner)
    , Form(std::make_unique<Ui::TOptionsForm>())
{
    Form->setupUi(this);
    Form->DegreeTrackBar->setRange(ComputerPlayerDegreeRange.DialogMin, ComputerPlayerDegreeRange.DialogMax);
    Form->BallsTrackBar->setRange(InitialNumOfPiecesRange.DialogMin, InitialNumOfPiecesRange.DialogMax);
    Form->PlayerName1->setMaxLength(MaxNameLength);
    Form->PlayerName2->setMaxLength(MaxNameLength);
    setFont(ProgramFont(11));
    setFixedSize(458, 185);
    for (QLabel* label : findChildren<QLabel*>())
        FitLabel(label);
    // Over the game, where the player looks, rather than in a corner of a large screen.
    if (owner)
        CentreOver(this, owner);
    connect(Form->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Form->Button2, &QPushButton::clicked, this, &QDialog::reject);
    // A box changed by the program runs the handler too, as a click does.
    connect(Form->ComputerCheckBox1, &QCheckBox::toggled, this, [this] { ComputerCheck(Form->ComputerCheckBox1); });
    connect(Form->ComputerCheckBox2, &QCheckBox::toggled, this, [this] { ComputerCheck(Form->ComputerCheckBox2); });
    // The master plays without a degree: its track bar is greyed, keeping its place.
    connect(Form->MasterCheckBox, &QCheckBox::toggled, Form->DegreeTrackBar, &QWidget::setDisabled);
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::Fill(const TSettings& settings)
{
    Form->PlayerName1->setText(QString::fromStdString(settings.PlayerNames[0]));
    Form->PlayerName2->setText(QString::fromStdString(settings.PlayerNames[1]));
    Form->ComputerCheckBox1->setChecked(settings.ComputerPlayerIndex == 0);
    Form->ComputerCheckBox2->setChecked(settings.ComputerPlayerIndex == 1);
    Form->DegreeTrackBar->setValue(settings.ComputerPlayerDegree);
    Form->BallsTrackBar->setValue(settings.InitialNumOfPieces);
    Form->MasterCheckBox->setChecked(settings.ComputerPlayerMaster);
}

TSettings TOptionsForm::Chosen(TSettings settings) const
{
    settings.PlayerNames[0] = Form->PlayerName1->text().toStdString();
    settings.PlayerNames[1] = Form->PlayerName2->text().toStdString();
    settings.ComputerPlayerIndex = Form->ComputerCheckBox1->isChecked() ? 0 : Form->ComputerCheckBox2->isChecked() ? 1 : -1;
    settings.ComputerPlayerDegree = Form->DegreeTrackBar->value();
    settings.InitialNumOfPieces = Form->BallsTrackBar->value();
    settings.ComputerPlayerMaster = Form->MasterCheckBox->isChecked();
    return settings;
}

void TOptionsForm::ComputerCheck(QCheckBox* clicked)
{
    if (clicked == Form->ComputerCheckBox1 && clicked->isChecked())
        Form->ComputerCheckBox2->setChecked(false);
    if (clicked == Form->ComputerCheckBox2 && clicked->isChecked())
        Form->ComputerCheckBox1->setChecked(false);
}
