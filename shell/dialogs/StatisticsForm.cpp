/*
 * Shows the statistics file as a table with a row per opponent, and resets that file once the
 * player agrees. The constructor builds the controls and calls Refresh, which reads the file and
 * hands its rows to Show; Show chooses the opponents, writes the cells and ends in FitTable, which
 * sizes the table and the note. AskReset ends in Refresh too, so the table again comes from the
 * file. The file is held by reference and has to outlive the window.
 */
#include "StatisticsForm.h"

#include "BoardAccessibility.h"
#include "Centre.h"
#include "Font.h"
#include "StatisticsFile.h"
#include "Strengths.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The table's columns after the opponent's: the counts, the stores, the run of wins.
const char* const ColumnNames[] = {
    QT_TRANSLATE_NOOP("TStatisticsForm", "Ellenfél"),    QT_TRANSLATE_NOOP("TStatisticsForm", "Győzelem"),
    QT_TRANSLATE_NOOP("TStatisticsForm", "Döntetlen"),   QT_TRANSLATE_NOOP("TStatisticsForm", "Vereség"),
    QT_TRANSLATE_NOOP("TStatisticsForm", "Legjobb tár"), QT_TRANSLATE_NOOP("TStatisticsForm", "Átlagos tár"),
    QT_TRANSLATE_NOOP("TStatisticsForm", "Leghosszabb győzelmi sorozat"),
};
constexpr int ColumnCount = int(std::size(ColumnNames));

// The opponents always shown, and those shown only when a game was played against them.
bool AlwaysShown(TOpponent opponent)
{
    // False does not hide an opponent for good: Show adds the row once its record has a game.
    return opponent != TOpponent::Degree5 && opponent != TOpponent::Degree6 && opponent != TOpponent::Network;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    // Without the editable flag the cell is read-only, but its row can still be selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

QString OpponentName(TOpponent opponent)
{
    switch (opponent) {
    case TOpponent::Human:
        return TStatisticsForm::tr("Másik játékos");
    case TOpponent::Master:
        return MasterName();
    case TOpponent::Network:
        return TStatisticsForm::tr("Hálózati játékos");
    default:
        // This relies on the degrees following one another in TOpponent from Degree0: Degree5 then
        // gives 5, past the five names (0 to 4), and DegreeName falls back to the number.
        return DegreeName(static_cast<int>(opponent) - static_cast<int>(TOpponent::Degree0));
    }
}

TStatisticsForm::TStatisticsForm(TStatisticsFile& file, const TPlayerNames& names, QWidget* owner)
    : QDialog(owner), File(file)
{
    setWindowTitle(tr("Statisztika"));
    setFont(ProgramFont(11));
    Table = new QTableWidget(0, ColumnCount, this);
    QStringList headers;
    for (const char* name : ColumnNames)
        headers << tr(name);
    Table->setHorizontalHeaderLabels(headers);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setWordWrap(false);
    Table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    Table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With both bars off, a row or column that did not fit would be out of sight, so FitTable has
    // to run after every change of the cells.
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Whose results: the human's against the computer, the first player's between two humans.
    Note = new QLabel(this);
    // Plain text, so that a player's name with markup characters in it appears as typed.
    Note->setTextFormat(Qt::PlainText);
    Note->setWordWrap(true);
    Note->setText(tr("A számítógép ellen az ember eredménye számít, két ember játékában az 1. játékosé (most: %1).")
                      .arg(SpokenPlayerName(names[0], 0)));

    auto* buttons = new QDialogButtonBox(this);
    ResetButton = buttons->addButton(tr("&Nullázás…"), QDialogButtonBox::ResetRole);
    CloseButton = buttons->addButton(tr("&Bezárás"), QDialogButtonBox::RejectRole);
    // Enter closes the window rather than starting a reset.
    CloseButton->setDefault(true);
    connect(ResetButton, &QPushButton::clicked, this, &TStatisticsForm::AskReset);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table);
    layout->addWidget(Note);
    layout->addWidget(buttons);
    // The window follows its layout's size hint, so it grows when Refresh brings in another
    // opponent's row.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes after Table and Note are made, since FitTable uses both.
    Refresh();
    layout->activate();  // its size now, for the place over the owner
    if (owner)
        CentreOver(this, owner);
}

void TStatisticsForm::Refresh()
{
    Show(File.Read().Rows());
}

void TStatisticsForm::Show(const TStatisticsRows& rows)
{
    Shown.clear();
    // The opponent's number is also its index in rows, and the table keeps that order.
    for (int opponent = 0; opponent < OpponentCount; ++opponent)
        if (AlwaysShown(static_cast<TOpponent>(opponent)) || rows[opponent].Games() > 0)
            Shown.push_back(static_cast<TOpponent>(opponent));
    Table->setRowCount(int(Shown.size()));
    const QLocale locale;  // the interface's (TInterfaceTexts sets it)
    const QString none = QStringLiteral("–");
    for (int row = 0; row < int(Shown.size()); ++row) {
        const TOpponentRecord& record = rows[static_cast<int>(Shown[row])];
        // Without a game there is no best or mean store to give: such a row reads 0, 0, 0, –, –,
        // 0.
        const bool played = record.Games() > 0;
        const QString cells[ColumnCount] = {
            OpponentName(Shown[row]),
            locale.toString(record.Wins),
            locale.toString(record.Draws),
            locale.toString(record.Losses),
            played ? locale.toString(record.BestStore) : none,
            played ? locale.toString(record.MeanStore(), 'f', 1) : none,
            locale.toString(record.LongestStreak),
        };
        // The table owns the new item and deletes the one it replaces, so repeated calls leak
        // nothing.
        for (int column = 0; column < ColumnCount; ++column)
            Table->setItem(row, column, Cell(cells[column], column == 0 ? Qt::AlignLeft : Qt::AlignRight));
    }
    FitTable();
}

// The whole table, without scrolling: its size hint holds every column and row once they are
// sized to what they show, which the style decides only once the window is shown.
void TStatisticsForm::FitTable()
{
    Table->resizeColumnsToContents();
    Table->resizeRowsToContents();
    Table->updateGeometry();
    // Taken after the columns are sized, as the hint depends on them; the note then wraps at the
    // table's width instead of widening the window.
    Note->setFixedWidth(Table->sizeHint().width());
}

void TStatisticsForm::showEvent(QShowEvent* event)
{
    FitTable();
    QDialog::showEvent(event);
}

void TStatisticsForm::AskReset()
{
    QMessageBox ask(QMessageBox::Question, tr("Statisztika"),
                    tr("Minden eddigi játszma eredménye elvész. Nullázod a statisztikát?"), QMessageBox::Yes | QMessageBox::No,
                    this);
    ask.setTextFormat(Qt::PlainText);
    ask.setDefaultButton(QMessageBox::No);
    // Anything but Yes, Escape included, leaves the file alone.
    if (ask.exec() != QMessageBox::Yes)
        return;
    QString reason;
    if (!File.Reset(reason)) {
        QMessageBox failed(QMessageBox::Warning, tr("Statisztika"), tr("A statisztika nem nullázható:\n%1").arg(reason),
                           QMessageBox::Ok, this);
        failed.setTextFormat(Qt::PlainText);
        failed.exec();
    }
    // Runs after a failed reset as well, so the table shows what the file still holds.
    Refresh();
}
