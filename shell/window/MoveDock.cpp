#include "MoveDock.h"

#include "AnalysisChart.h"
#include "AnalysisWords.h"
#include "Filled.h"
#include "Game.h"
#include "GradeMark.h"
#include "MoveLineWords.h"
#include "PlainText.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPalette>
#include <QSplitter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>

namespace {

// Above and below the two lines of a row, together.
constexpr int RowMargin = 6;
// The grade's mark before a line, in window pixels.
constexpr int MarkSize = 16;

// The depth of a line among the variations, for its delegate.
constexpr int DepthRole = Qt::UserRole;

QString Text(const char* source)
{
    return QCoreApplication::translate("MoveDock", source);
}

} // namespace

// The lines of the list as the view shows them and the screen reader reads them.
class TMoveListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    TMoveList List;
    // Every row's size: two lines of text, which a move's line fills in the panel's width. The
    // same for all, so that the view lays out thousands of rows without measuring each.
    QSize RowSize;
    // With "Elemzés", each line's rating, as far as its move is rated; none for other lines.
    bool Analysing = false;
    std::vector<std::optional<TMoveRating>> Ratings;

    void Replace(TMoveList list)
    {
        beginResetModel();
        List = std::move(list);
        Ratings.assign(List.Lines.size(), std::nullopt);
        endResetModel();
    }

    // The ratings have come: the marks, tooltips and what the reader hears of the lines whose
    // rating has changed follow.
    void Rate(std::vector<std::optional<TMoveRating>> ratings, bool analysing)
    {
        ratings.resize(List.Lines.size());
        const bool all = analysing != Analysing;
        Analysing = analysing;
        std::swap(Ratings, ratings);
        const QList<int> roles = {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleTextRole};
        for (std::size_t first = 0; first < Ratings.size(); ++first) {
            if (!all && Ratings[first] == ratings[first])
                continue;
            std::size_t last = first;
            while (last + 1 < Ratings.size() && (all || Ratings[last + 1] != ratings[last + 1]))
                ++last;
            emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)), roles);
            first = last;
        }
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(List.Lines.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount({}))
            return {};
        const TMoveLine& line = List.Lines[static_cast<std::size_t>(index.row())];
        const bool current = List.IsCurrent(line);
        const std::optional<TMoveRating>& rating = Ratings[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            //: The first line of a variation in the list of moves, marked.
            return line.Variation ? Filled(Text(QT_TRANSLATE_NOOP("MoveDock", "↳ %1")), {MoveLineWords(List, line)})
                                  : MoveLineWords(List, line);
        case Qt::ToolTipRole: {  // the whole of a line that its two lines cut short, names as they stand
            QString text = MoveLineWords(List, line);
            if (rating)
                text += QLatin1Char('\n') + RatingWords(*rating);
            return PlainToolTip(text);
        }
        case Qt::AccessibleTextRole: {
            QString text = MoveLineWords(List, line);
            if (rating)
                text = Filled(Text(QT_TRANSLATE_NOOP("MoveDock", "%1; %2")), {text, RatingWords(*rating)});
            if (line.Depth > 0)
                text = Filled(Text(QT_TRANSLATE_NOOP("MoveDock", "%1 (változat)")), {text});
            if (line.ToRedo)
                text = Filled(Text(QT_TRANSLATE_NOOP("MoveDock", "%1 (visszavonva)")), {text});
            return current ? CurrentLineWords(text) : text;
        }
        case Qt::DecorationRole:  // the grade's mark; room for one on every line while rating
            if (!Analysing)
                return {};
            return rating ? Marks[static_cast<std::size_t>(rating->Grade)] : Blank;
        case Qt::SizeHintRole:
            return RowSize;
        case Qt::FontRole: {
            if (!current)
                return {};
            QFont font;
            font.setBold(true);
            return font;
        }
        case Qt::ForegroundRole:
            if (line.ToRedo)
                return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            return {};
        case DepthRole:
            return line.Depth;
        default:
            return {};
        }
    }

private:
    const std::array<QIcon, 4> Marks = {GradeIcon(TMoveGrade::Best, MarkSize), GradeIcon(TMoveGrade::Inaccuracy, MarkSize),
                                        GradeIcon(TMoveGrade::Mistake, MarkSize), GradeIcon(TMoveGrade::Blunder, MarkSize)};
    const QIcon Blank = [] {
        QPixmap none(MarkSize, MarkSize);
        none.fill(Qt::transparent);
        return QIcon(none);
    }();
};

namespace {

// The list asks for the panel's width: the window lays the panel out so as it first shows it.
// It takes the keys that go from line to line, and no other.
class TMoveListView : public QListView {
public:
    using QListView::QListView;

    QSize sizeHint() const override { return {TMoveDock::Width, QListView::sizeHint().height()}; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (plain) {
                QListView::keyPressEvent(event);
                return;
            }
            break;
        default:
            break;
        }
        event->ignore();
    }

    void keyboardSearch(const QString&) override {}
};

// A line stands in by its depth among the variations.
class TMoveLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        const int depth = std::min(index.data(DepthRole).toInt(), TMoveDock::MaxIndentDepth);
        indented.rect.setLeft(option.rect.left() + depth * TMoveDock::Indent);
        QStyledItemDelegate::paint(painter, indented, index);
    }
};

} // namespace

TMoveDock::TMoveDock(TGame& game, QWidget* parent)
    : QDockWidget(parent), Game(game), Model(new TMoveListModel(this))
{
    setObjectName(QStringLiteral("MoveDock"));
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    View = new TMoveListView(this);
    View->setObjectName(QStringLiteral("MoveList"));
    NameDock();
    View->setModel(Model);
    View->setItemDelegate(new TMoveLineDelegate(View));
    View->setWordWrap(true);
    View->setUniformItemSizes(true);
    View->setTextElideMode(Qt::ElideRight);
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->setSelectionMode(QAbstractItemView::SingleSelection);
    View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    View->setIconSize(QSize(MarkSize, MarkSize));
    Chart = new TAnalysisChart(this);
    Chart->hide();
    Room = new QSplitter(Qt::Vertical, this);
    Room->setChildrenCollapsible(false);
    Room->addWidget(View);
    Room->addWidget(Chart);
    Room->setStretchFactor(0, 1);
    Room->setStretchFactor(1, 0);
    setWidget(Room);
    Model->RowSize = QSize(Width, 2 * View->fontMetrics().lineSpacing() + RowMargin);
    // The choice is taken up once the view has done with the click or the key: laying the
    // position reads the list again.
    auto choose = [this](const QModelIndex& index) {
        if (!Following)
            QMetaObject::invokeMethod(this, [this, row = index.row()] { Choose(row); }, Qt::QueuedConnection);
    };
    connect(View, &QListView::clicked, this, choose);
    connect(View->selectionModel(), &QItemSelectionModel::currentChanged, this, choose);
    connect(Chart, &TAnalysisChart::PointChosen, this, [this](int point) {
        if (point >= 0 && static_cast<std::size_t>(point) < Pictured.Points.size())
            Choose(static_cast<int>(Pictured.Points[static_cast<std::size_t>(point)]));
    });
    connect(&Game.Analysis, &TAnalysis::Rated, this, &TMoveDock::ShowRatings);
}

void TMoveDock::ShowAnalysis(bool shown)
{
    if (shown == Analysing)
        return;
    Analysing = shown;
    Chart->setVisible(shown);
    if (!shown)
        Game.Analysis.Stop();
    Follow();
    if (!shown)
        ShowRatings();
}

const TMoveList& TMoveDock::List() const
{
    return Model->List;
}

void TMoveDock::Follow()
{
    if (isHidden())
        return;
    const int chosen = View->currentIndex().row();
    Following = true;
    Model->Replace(TMoveList::Of(Game.History, Game.Board, TGameSettings::Of(Game.Settings())));
    Following = false;
    ShowCurrentRow(chosen);
    if (Analysing) {
        Pictured = TAnalysedGame::Of(Model->List);
        std::vector<TAnalysedPosition> wanted;
        for (const TCountPosition& position : Pictured.Wanted(Model->List))
            wanted.push_back(TAnalysedPosition::Of(position));
        Game.Analysis.Follow(wanted);
    }
    ShowRatings();
}

// The lines of moves of any game the analysis has rated are marked; the picture shows the
// board's game, each point as the rating of the move that led to it has it (the first, as
// that of the game's best first move).
void TMoveDock::ShowRatings()
{
    const TMoveList& list = Model->List;
    std::vector<std::optional<TMoveRating>> ratings(list.Lines.size());
    if (Analysing)
        for (std::size_t i = 0; i < list.Lines.size(); ++i)
            if (list.Lines[i].Kind == TMoveLineKind::Move)
                ratings[i] = Game.Analysis.RatingOfMove(TAnalysedPosition::Of(list.Lines[i].Before), list.Lines[i].Pit);
    Model->Rate(ratings, Analysing);
    if (!Analysing || Pictured.Points.empty())
        return;

    std::vector<TChartPoint> points(Pictured.Points.size());
    if (Pictured.Moves.empty()) {
        const TCountPosition& start = list.Lines[Pictured.Points.front()].Before;
        if (const TRatedMoves* rated = Game.Analysis.Rating(TAnalysedPosition::Of(start)); rated && !rated->Moves.empty())
            points.front().Lead = ExpectedLead(start, std::max_element(rated->Moves.begin(), rated->Moves.end(),
                                                                       [](const TMoveValue& a, const TMoveValue& b) {
                                                                           return a.Value < b.Value;
                                                                       })->Value);
    }
    for (std::size_t move = 0; move < Pictured.Moves.size(); ++move) {
        const std::size_t line = Pictured.Moves[move];
        if (!ratings[line])
            continue;
        if (move == 0)
            points[0].Lead = ExpectedLead(list.Lines[line].Before, ratings[line]->Best);
        points[move + 1].Lead = ExpectedLead(list.Lines[line].Before, ratings[line]->Played);
        points[move + 1].Grade = ratings[line]->Grade;
    }
    Chart->Show(std::move(points), Pictured.Marked, MoveLinePlayerName(list, list.Lines[Pictured.Points.front()], 0));
}

void TMoveDock::ShowCurrentRow(int chosen)
{
    const TMoveList& list = Model->List;
    std::size_t row = list.Current;
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < list.Lines.size() && list.IsCurrent(list.Lines[chosen]))
        row = static_cast<std::size_t>(chosen);
    const QModelIndex index = Model->index(static_cast<int>(row));
    Following = true;
    View->setCurrentIndex(index);
    Following = false;
    View->scrollTo(index);
}

// The game lays the position and tells it (PositionLaid), and the window has the list follow;
// a choice the game ignores (a move runs) leaves the board's line shown.
void TMoveDock::Choose(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= Model->List.Lines.size())
        return;
    if (!Game.AtRest()) {
        ShowCurrentRow(-1);
        return;
    }
    Game.GoTo(Model->List.Lines[static_cast<std::size_t>(row)].Position);
}

void TMoveDock::NameDock()
{
    setWindowTitle(tr("Lépések"));
    View->setAccessibleName(tr("Lépések"));
    // Qt gives its title buttons their texts once, from its own translation, as the panel is
    // made: they are given them again in the language now shown.
    const struct {
        const char* Button;
        const char* Name;
        const char* Description;
    } buttons[] = {
        {"qt_dockwidget_floatbutton", "Float", "Undocks and re-attaches the dock widget"},
        {"qt_dockwidget_closebutton", "Close", "Closes the dock widget"},
    };
    for (const auto& button : buttons)
        if (auto* widget = findChild<QAbstractButton*>(QString::fromLatin1(button.Button), Qt::FindDirectChildrenOnly)) {
            const QString name = QCoreApplication::translate("QDockWidget", button.Name);
            widget->setToolTip(name);
            widget->setAccessibleName(name);
            widget->setAccessibleDescription(QCoreApplication::translate("QDockWidget", button.Description));
        }
}

// The title and the lines in the language now shown.
void TMoveDock::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        NameDock();
        Follow();
    }
}

// The switch of "Nézet" is what hides the panel, and gives its room back.
void TMoveDock::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit CloseAsked();
}
