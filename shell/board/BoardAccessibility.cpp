/*
 * Lets assistive technology read and play the board through Qt's accessibility interfaces.
 * MakeAccessibleBoard installs a factory that answers Qt's requests with an interface for the
 * board or for a field, and it has to run before the board is recognised. Names and descriptions
 * are built from the table, the players' names and the hint, and are kept on the field widgets.
 * Keyboard focus stays on the board widget; a property on it says which field is current, and the
 * interfaces and the focus events all go by that property.
 */
#include "BoardAccessibility.h"

#include "Filled.h"
#include "HintWords.h"
#include "NumberWords.h"
#include "PaintBox.h"
#include "PlayerName.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

// The board's current item lives on the board widget itself, as this property: a QObject
// pointer, null for none. Only a board has it.
const char* const CurrentItemProperty = "boardCurrentItem";

// The field's number is read from the box's "tag" property; a box without one would count as field
// 0, since an invalid QVariant converts to 0.
bool IsPitBox(const QWidget* box)
{
    return IsPit(FieldOfTag(box->property("tag").toInt()));
}

// The box itself need not have the keyboard focus: it counts as focused when its direct parent has
// it and names this box as current.
bool BoardHasFocus(const QWidget* item)
{
    const QWidget* board = item->parentWidget();
    return board && board->hasFocus() && CurrentItem(board) == item;
}

// A pit is a button that the board's current item may be; a store only shows its count.
class TFieldAccessible : public QAccessibleWidget {
public:
    // The role is settled here once, so the box needs its tag before its interface is first asked
    // for.
    explicit TFieldAccessible(QWidget* box)
        : QAccessibleWidget(box, IsPitBox(box) ? QAccessible::Button : QAccessible::StaticText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (IsPitBox(widget())) {
            state.focusable = true;
            state.focused = BoardHasFocus(widget());
        }
        return state;
    }

    // A pit that can be played is pressed as it is clicked.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsPitBox(widget()) && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        // The cast holds because BoardInterfaces makes this interface only under the class name
        // TPaintBoxWidget.
        auto* box = static_cast<TPaintBoxWidget*>(widget());
        // An action can be asked for by name even when actionNames does not offer it, so a
        // disabled pit is checked for again here.
        if (name == pressAction() && IsPitBox(box) && box->isEnabled())
            emit box->Clicked(box);
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction() && IsPitBox(widget()))
            return {QString::number(DigitOf(FieldOfTag(widget()->property("tag").toInt())))};
        return QAccessibleWidget::keyBindingsForAction(name);
    }
};

// The board: its current item is the one under the focus mark.
class TBoardAccessible : public QAccessibleWidget {
public:
    explicit TBoardAccessible(QWidget* board) : QAccessibleWidget(board) {}

    QAccessibleInterface* focusChild() const override
    {
        if (QWidget* item = CurrentItem(widget()); item && widget()->hasFocus())
            return QAccessible::queryAccessibleInterface(item);
        return QAccessibleWidget::focusChild();
    }
};

// Qt asks with the object's own class name first and then with those of its base classes, so many
// ordinary widgets arrive here as "QWidget". The property tells the board from them: holding a
// null pointer, it is still valid, while on other widgets it is not set at all. A null answer
// leaves the object to Qt's own interfaces.
QAccessibleInterface* BoardInterfaces(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TPaintBoxWidget"))
        return new TFieldAccessible(widget);
    if (className == QLatin1String("QWidget") && widget->property(CurrentItemProperty).isValid())
        return new TBoardAccessible(widget);
    return nullptr;
}

void SetTexts(QWidget* box, const TFieldTexts& texts)
{
    // Qt tells the reader of each change itself.
    if (box->accessibleName() != texts.Name)
        box->setAccessibleName(texts.Name);
    if (box->accessibleDescription() != texts.Description)
        box->setAccessibleDescription(texts.Description);
}

// The texts of the field, bound to the box, as it holds its balls now.
void Describe(const TMirvelTable& board, const TPlayerNames& names, int field, TPaintBoxWidget* box)
{
    const int count = board.Field(field).Count();
    TFieldTexts texts = IsPit(field) ? PitTexts(names, field, count) : StoreTexts(names, OwnerOfField(field), count);
    if (box->Hinted) {
        texts.Name += HintedSuffix();
        // The reason is added only to the pit it speaks of; another hinted box gets just the
        // suffix on its name.
        if (box->HintReason.Pit == field)
            texts.Description += QLatin1Char(' ') + HintLineWords(box->HintReason);
    }
    SetTexts(box, texts);
    // DescribeField compares against this count to skip a field whose texts still fit.
    box->DescribedCount = count;
}

} // namespace

QString HintedSuffix()
{
    return QCoreApplication::translate("Board", ", tipp");
}

QString SpokenPlayerName(const std::string& name, int player)
{
    const std::string_view shown = ShownName(name);
    if (shown.empty())
        return QCoreApplication::translate("Board", "%1. játékos").arg(player + 1);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

TFieldTexts PitTexts(const TPlayerNames& names, int pit, int balls)
{
    // translate itself puts the number of balls in for %n and picks the plural form; the numbered
    // places are left to Filled. For Anna's pit of digit 2 with 3 balls the name reads "Anna, 2.
    // gödör, 3 golyó".
    const QString name = SpokenPlayerName(names[OwnerOf(pit)], OwnerOf(pit));
    const int number = DigitOf(pit);
    // The Hungarian names the key with its article and suffix (%3 %4: "Az 1-es"); another
    // language may name it by its number alone.
    return {Filled(QCoreApplication::translate("Board", "%1, %2. gödör, %n golyó", nullptr, balls),
                   {name, QString::number(number)}),
            Filled(QCoreApplication::translate("Board", "%1 sorának %2. gödre, %n golyó. %3 %4 billentyű játssza, amikor %1 lép.",
                                               nullptr, balls),
                   {name, QString::number(number), QString::fromUtf8(CapitalArticleBefore(number)),
                    QString::fromStdString(DigitName(number))})};
}

TFieldTexts StoreTexts(const TPlayerNames& names, int player, int balls)
{
    const QString name = SpokenPlayerName(names[player], player);
    return {Filled(QCoreApplication::translate("Board", "%1 tára, %n golyó", nullptr, balls), {name}),
            Filled(QCoreApplication::translate("Board", "%1 tára, %n golyó. A játszma végén csak a tárak golyói számítanak.",
                                               nullptr, balls),
                   {name})};
}

// Only a changed count is noticed. When a player's name, the hint or the language changes while a
// pit still holds, say, 4 balls, the texts stay as they were until DescribeBoard writes them anew.
void DescribeField(const TMirvelTable& board, const TPlayerNames& names, int field, TPaintBoxWidget* box)
{
    if (box && board.Field(field).Count() != box->DescribedCount)
        Describe(board, names, field, box);
}

void DescribeBoard(const TMirvelTable& board, const TPlayerNames& names, const TBoardBoxes& boxes)
{
    for (int field = 0; field < FieldCount; ++field)
        if (TPaintBoxWidget* box = boxes.Field(field))
            Describe(board, names, field, box);
}

void MakeAccessibleBoard(QWidget* board)
{
    static const bool installed = [] {
        QAccessible::installFactory(BoardInterfaces);
        return true;
    }();
    (void)installed;
    // Set before any interface is asked for below, as the factory knows the board by it; a board
    // made accessible again starts with no current item.
    board->setProperty(CurrentItemProperty, QVariant::fromValue<QObject*>(nullptr));
    // The interfaces Qt made for the board and its fields before (a control enabled or
    // disabled makes one, to tell of it) are Qt's plain ones: they go, and the next question
    // gets ours.
    QList<QWidget*> widgets{board};
    for (TPaintBoxWidget* box : board->findChildren<TPaintBoxWidget*>())
        widgets << box;
    for (QWidget* widget : widgets)
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    NameBoard(board);
}

void NameBoard(QWidget* board)
{
    board->setAccessibleName(QCoreApplication::translate("Board", "Tábla"));
    board->setAccessibleDescription(QCoreApplication::translate(
        "Board", "1–6: a soron lévő játékos gödrei vetési sorrendben; balra és jobbra nyíl: a jel mozgatása; "
                 "Enter vagy szóköz: a jelölt gödör lépése."));
}

// Null when nothing is current or the property was never set. The property holds a bare pointer,
// so an item must stop being current before it is destroyed.
QWidget* CurrentItem(const QWidget* board)
{
    return qobject_cast<QWidget*>(board->property(CurrentItemProperty).value<QObject*>());
}

void SetCurrentItem(QWidget* board, QWidget* item)
{
    QWidget* old = CurrentItem(board);
    if (old == item)
        return;
    // Stored before the events go out: a reader may ask for the state in answer, and both state
    // and focusChild look the item up here. Without focus on the board the change is only stored,
    // and AnnounceCurrentItem can tell of it later.
    board->setProperty(CurrentItemProperty, QVariant::fromValue<QObject*>(item));
    if (!board->hasFocus())
        return;
    // In a state change event the set flag says which state changed, not its new value, so the
    // same one serves the item that lost the mark and the one that gained it.
    QAccessible::State focused;
    focused.focused = true;
    for (QWidget* changed : {old, item}) {
        if (!changed)
            continue;
        QAccessibleStateChangeEvent event(changed, focused);
        QAccessible::updateAccessibility(&event);
    }
    AnnounceCurrentItem(board);
}

void AnnounceCurrentItem(QWidget* board)
{
    QWidget* item = CurrentItem(board);
    if (!item || !board->hasFocus())
        return;
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}
