// A label showing a player's name. It lies at its corner of the board, and a name that fits it
// shows there as the form lays it out, in the label's own alignment. A longer name may take the
// room beside the label along the board's edge, toward the board's middle: it begins where the
// label's designed text begins (where a name of the usual length begins), runs on toward the
// middle and lies against the board's edge. A name too long for that room as well is shortened
// with "…" at its end, and the whole name shows as its tooltip. text() is always the whole
// name.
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

    // Makes the label reach over the room, in its parent's coordinates, which holds the label
    // as it lies now; corner is the board's corner the label lies at (Qt::AlignTop |
    // Qt::AlignLeft, or Qt::AlignBottom | Qt::AlignRight). The text it shows now is the designed
    // one. Without a room the label is its own room.
    void SetRoom(const QRect& room, Qt::Alignment corner);
    // The two labels take each other's rooms and corners (the board seen from the other side),
    // from the next layout of the board on.
    void SwapRooms(TNameLabel& other);

    // Where the name is drawn in the label, and how it is aligned there.
    struct TPlace {
        QRect Rect;
        Qt::Alignment Alignment;
    };
    TPlace Place() const;
    // The text as the label shows it: the name, shortened to its place when needed.
    QString ShownText() const;
    bool IsShortened() const { return ShownText() != text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The label as the form lays it out, in the room's coordinates at the designed size; null
    // without a room.
    QRect NameBox;
    int RoomHeight = 0;              // the room's height at the designed size
    Qt::Alignment Corner = Qt::AlignTop | Qt::AlignLeft;
    QString DesignedText;            // a long name begins where this text begins
};
