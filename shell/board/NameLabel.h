// A label showing a player's name. A name too long for the label is shortened with "…" at its
// end, in the label's own alignment, and the whole name shows as its tooltip; text() is always
// the whole name.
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

    // The text as the label shows it: the name, shortened to the label's width when needed.
    QString ShownText() const;
    bool IsShortened() const { return ShownText() != text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
