#pragma once

#include <QImage>
#include <QRect>

#include <vector>

constexpr int boardWidth = 913;
constexpr int boardHeight = 313;

// A bowl carved into the board: its rectangle in window pixels, where the game
// draws the balls, and how deep it is carved, in pixels.
struct Hollow {
    QRect rect;
    double depth;
};

// The twelve pits (bottom row left to right, then top row left to right) and
// the two stores (left, right).
std::vector<Hollow> boardHollows();

// The wooden board, drawn to fill the game window's client area 1:1 at a scale
// of 1; at 2 or 3 the same board with 2 or 3 times as many pixels each way, for
// screens with that many device pixels to a window pixel.
QImage makeBoard(int scale = 1);
