// A label showing a player's name.
#pragma once

#include "Table.h"

#include <QLabel>

class TNameLabel : public QLabel, public TLabel {
    Q_OBJECT

public:
    explicit TNameLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    // Only the weight changes: family, size, italic and underline stay.
    void SetBold(bool bold) override
    {
        QFont changed = font();
        changed.setBold(bold);
        setFont(changed);
    }
};
