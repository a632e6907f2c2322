#include "Options.h"

#include "Centre.h"
#include "Font.h"
#include "NameLength.h"
#include "Strengths.h"
#include "ui_Options.h"

#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <iterator>

namespace {

// The dialog's designed size, and the room it keeps between its controls and its edges.
constexpr QSize DesignedSize(458, 185);
constexpr int Margin = 8;
// The strengths' names lie under their ticks at least this far apart.
constexpr int NameGap = 6;
// The rows below the track bar's ticks: the names, then "gyengébb" and "erősebb" under its
// ends, as far below as the designed labels lay below the track bar; then who begins.
constexpr int NameRowGap = 2;
constexpr int RowGap = 10;
// The controls' distances as designed: "gyengébb" begins 8 pixels left of the track bar,
// "erősebb" ends 6 beyond it, "Mester" 15 beyond it, a label's text 4 below the top of the edit
// beside it, and the buttons' left edge 82 from the dialog's right one.
constexpr int WeakerBefore = 8;
constexpr int StrongerAfter = 6;
constexpr int MasterAfter = 15;
constexpr int LabelBelowEdit = 4;
constexpr int ButtonsFromRight = 82;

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

// The label at its text's width, centred on x, at the top y.
void CentreLabel(QLabel* label, int x, int y)
{
    const int width = label->sizeHint().width();
    label->setGeometry(x - width / 2, y, width, label->height());
}

// Where the slider's tick of the value lies, from its left edge: the handle's middle when it
// stands there.
int TickAt(const QSlider* slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    const int handle = slider->style()->pixelMetric(QStyle::PM_SliderLength, &option, slider);
    return QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, slider->width() - handle) +
           handle / 2;
}

// The handle's length: what the track bar's width holds beyond the span its ticks lie on.
int HandleLength(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    return slider->style()->pixelMetric(QStyle::PM_SliderLength, &option, slider);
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
    FitToTexts();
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
    // A screen reader says the degree's name with its number.
    connect(Form->DegreeTrackBar, &QSlider::valueChanged, this,
            [this](int degree) { Form->DegreeTrackBar->setAccessibleDescription(DegreeName(degree)); });
    Form->DegreeTrackBar->setAccessibleDescription(DegreeName(Form->DegreeTrackBar->value()));
}

TOptionsForm::~TOptionsForm() = default;

// The designed places hold where the texts fit them. The strength's track bar widens until its
// names fit under its ticks, with "Mester" beside it, "gyengébb" and "erősebb" on the line
// under the names and who begins under them; a label wider than the room left of its control
// moves every control right, and the dialog grows to hold them all, the buttons keeping their
// place from its right edge.
void TOptionsForm::FitToTexts()
{
    const Ui::TOptionsForm& f = *Form;
    QLabel* const names[] = {f.DegreeName0, f.DegreeName1, f.DegreeName2, f.DegreeName3, f.DegreeName4};
    for (int degree = 0; degree < int(std::size(names)); ++degree)
        names[degree]->setText(DegreeName(degree + f.DegreeTrackBar->minimum()));
    for (QLabel* label : findChildren<QLabel*>())
        FitLabel(label);

    // The five ticks of the strengths lie a quarter of the ticks' span apart.
    int widest = 0;
    for (const QLabel* name : names)
        widest = std::max(widest, name->sizeHint().width());
    const int steps = f.DegreeTrackBar->maximum() - f.DegreeTrackBar->minimum();
    QRect bar = f.DegreeTrackBar->geometry();
    bar.setWidth(std::max(bar.width(), steps * (widest + NameGap) + HandleLength(f.DegreeTrackBar)));
    f.DegreeTrackBar->setGeometry(bar);
    const int namesTop = bar.bottom() + 1 + NameRowGap;
    for (int degree = 0; degree <= steps; ++degree)
        CentreLabel(names[degree], bar.left() + TickAt(f.DegreeTrackBar, degree + f.DegreeTrackBar->minimum()),
                    namesTop);
    const int endsTop = namesTop + f.DegreeName0->height() + NameRowGap;
    f.Label3->move(bar.left() - WeakerBefore, endsTop);
    f.Label4->move(bar.right() + 1 + StrongerAfter - f.Label4->width(), endsTop);
    f.MasterCheckBox->move(bar.right() + 1 + MasterAfter, f.MasterCheckBox->y());

    // Who begins, under it all, in the column of the computer's boxes, its label ending where
    // the strength's does.
    const QSize box = f.FirstPlayerBox->sizeHint().expandedTo(f.FirstPlayerBox->size());
    const int boxTop = endsTop + f.Label4->height() + RowGap;
    f.FirstPlayerBox->setGeometry(f.ComputerCheckBox1->x(), boxTop, box.width(), box.height());
    QRect label = f.FirstPlayerLabel->geometry();
    label.moveTop(boxTop + LabelBelowEdit);
    label.moveRight(f.Label5->geometry().right());
    f.FirstPlayerLabel->setGeometry(label);

    // Every control right of the labels that do not fit the dialog's left margin.
    int left = Margin;
    for (const QLabel* label : findChildren<QLabel*>())
        left = std::min(left, label->x());
    if (left < Margin)
        for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            control->move(control->x() + Margin - left, control->y());

    QSize size = DesignedSize;
    for (const QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        size.setWidth(std::max(size.width(), control->geometry().right() + 1 + Margin));
        size.setHeight(std::max(size.height(), control->geometry().bottom() + 1 + Margin));
    }
    if (size.width() > DesignedSize.width())
        for (QPushButton* button : {f.Button1, f.Button2})
            button->move(size.width() - ButtonsFromRight, button->y());
    setFixedSize(size);
}

void TOptionsForm::Fill(const TSettings& settings)
{
    Form->PlayerName1->setText(QString::fromStdString(settings.PlayerNames[0]));
    Form->PlayerName2->setText(QString::fromStdString(settings.PlayerNames[1]));
    Form->ComputerCheckBox1->setChecked(settings.ComputerPlayerIndex == 0);
    Form->ComputerCheckBox2->setChecked(settings.ComputerPlayerIndex == 1);
    Form->DegreeTrackBar->setValue(settings.ComputerPlayerDegree);
    Form->BallsTrackBar->setValue(settings.InitialNumOfPieces);
    Form->MasterCheckBox->setChecked(settings.ComputerPlayerMaster);
    const TSettingDeclaration<TSettings>* first = DeclarationOf(&TSettings::FirstPlayer, GameSettingDeclarations);
    Form->FirstPlayerBox->setCurrentIndex(first->FromStored(settings.FirstPlayer, TSettings{}));
}

TSettings TOptionsForm::Chosen(TSettings settings) const
{
    settings.PlayerNames[0] = Form->PlayerName1->text().toStdString();
    settings.PlayerNames[1] = Form->PlayerName2->text().toStdString();
    settings.ComputerPlayerIndex = Form->ComputerCheckBox1->isChecked() ? 0 : Form->ComputerCheckBox2->isChecked() ? 1 : -1;
    settings.ComputerPlayerDegree = Form->DegreeTrackBar->value();
    settings.InitialNumOfPieces = Form->BallsTrackBar->value();
    settings.ComputerPlayerMaster = Form->MasterCheckBox->isChecked();
    settings.FirstPlayer = Form->FirstPlayerBox->currentIndex();
    return settings;
}

void TOptionsForm::ComputerCheck(QCheckBox* clicked)
{
    if (clicked == Form->ComputerCheckBox1 && clicked->isChecked())
        Form->ComputerCheckBox2->setChecked(false);
    if (clicked == Form->ComputerCheckBox2 && clicked->isChecked())
        Form->ComputerCheckBox1->setChecked(false);
}
