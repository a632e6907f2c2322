// Reading the game's pictures: the board and the four balls at start-up, and the boards drawn
// for larger scales when a scale first needs one.
//
// The pictures are looked for in the current folder, then in the program's data folders
// (DataFiles.h). The larger boards lie beside the board picture, in the folder where that was
// found, under its name with "@2x" or "@3x" before the extension.
#pragma once

#include "Drawing.h"

#include <QImage>
#include <QSize>
#include <QString>

// The board picture, then blue, yellow, red and green: a ball's ImageIndex counts from 0 there.
inline const char* const BoardFile = "mirvel.jpg";
inline const char* const BallFiles[] = {"blue.jpg", "yellow.jpg", "red.jpg", "green.jpg"};

// The picture of that name, from the first folder that has it as a regular file (a named pipe
// by that name counts as missing there, and holds nothing up); foundAt, when given, is told
// the file's path. Throws std::runtime_error, naming the file, the folders tried or the
// reason, when it cannot be read.
QImage LoadPicture(const char* file, QString* foundAt = nullptr);

// The board drawn with `times` as many pixels each way, beside the board picture at boardFile.
// It may be missing: the 1x picture is then scaled. One that is there but cannot be read, or
// has another size, is said on standard error and passed over; either way the picture is null.
QImage LoadLargerBoard(const QString& boardFile, const QSize& boardSize, int times);

// The board and the balls, read now; the larger boards are read by the pictures when a scale
// first needs them. Throws as LoadPicture does.
TPictures LoadPictures();
