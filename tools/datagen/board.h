#pragma once

#include "Hollows.h"

#include <QImage>

#include <vector>

constexpr int boardWidth = 913;
constexpr int boardHeight = 313;

// A bowl carved into the board: its rim in board pixels (Hollows.h: a rectangle with
// rounded corners) and how deep it is carved, in pixels.
struct Hollow {
    THollow rim;
    double depth;
};

// The fourteen fields' hollows, in the fields' order (Hollows.h).
std::vector<Hollow> boardHollows();

// The wooden board, drawn to fill the game window's client area 1:1 at a scale
// of 1; at 2 or 3 the same board with 2 or 3 times as many pixels each way, for
// screens with that many device pixels to a window pixel.
QImage makeBoard(int scale = 1);

// What other pictures drawn from the board (the icons) use of it, at any scale. Positions
// are in board pixels, a pixel's centre at + 0.5.
struct Rgb {
    double r, g, b;
};

inline Rgb operator*(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Colour of the wood at board position (x, y), z pixels under the surface.
// contrast scales the grain (1 normal, less where labels are drawn).
Rgb wood(double x, double y, double z, double contrast);

// How much light falls on a surface of normal (nx, ny, nz): 1 on the flat face.
double lightOn(double nx, double ny, double nz);

// Colour of the point (x, y) of a hollow, or of the board around it (given):
// the bowl's rim mixed with the board by how much of the pixel it covers, so
// that the rim is smooth. scale is the picture's pixels per board pixel, which
// sets how wide that smooth rim is.
Rgb hollowColour(const Hollow &hollow, double x, double y, double scale, Rgb board);
