// The debug window's list as text: each item's name with "+" when checked, "-" when not.
#pragma once

#include "Debug.h"
#include "ui_Debug.h"

#include <QListWidget>
#include <QStringList>

inline QStringList FlagItems(const TDebugForm& form)
{
    QStringList items;
    for (int i = 0; i < form.Form->Flags->count(); ++i) {
        const QListWidgetItem* item = form.Form->Flags->item(i);
        items << item->text() + (item->checkState() == Qt::Checked ? "+" : "-");
    }
    return items;
}
