#include "Debug.h"

#include "DebugFlags.h"
#include "Font.h"
#include "ui_Debug.h"

#include <QHideEvent>
#include <QListWidget>

TDebugForm::TDebugForm(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , Form(std::make_unique<Ui::TDebugForm>())
{
    Form->setupUi(this);
    setFont(ProgramFont(11));
    resize(943, 402);
    connect(Form->Flags, &QListWidget::itemChanged, this, [this] { FlagsClickCheck(); });
}

TDebugForm::~TDebugForm() = default;

void TDebugForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Form->retranslateUi(this);
}

// Each item is made whole before it joins the list: a change to an item in the list makes the
// list lay out all its items again, which would make filling it take the square of its length.
void TDebugForm::SetFlags(const std::string& flags)
{
    FlagsLoaded = false;
    Form->Flags->clear();
    const QSize itemSize(0, std::max(13, fontMetrics().height()));
    for (const TFlagEntry& entry : ParseFlags(flags)) {
        if (entry.Name.empty())
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(entry.Name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.IsOn() ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(itemSize);
        Form->Flags->addItem(item);
    }
    FlagsLoaded = true;
}

void TDebugForm::FlagsClickCheck()
{
    if (!FlagsLoaded)
        return;
    std::vector<TFlagItem> items;
    for (int i = 0; i < Form->Flags->count(); ++i) {
        const QListWidgetItem* item = Form->Flags->item(i);
        items.push_back({item->text().toStdString(), item->checkState() == Qt::Checked});
    }
    if (SaveFlags)
        SaveFlags(FlagsText(items));
}

bool TDebugForm::AddMessage(const std::string& text)
{
    if (Lines >= MaxLines)
        return false;
    Form->Messages->appendPlainText(QString::fromStdString(text));
    ++Lines;
    return true;
}

// Closing the window hides it for the rest of the run. Minimising it (a hide that comes from
// the desktop, not from the program) keeps it.
void TDebugForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && FormHide)
        FormHide();
}
