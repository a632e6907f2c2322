// "Névjegy": the program's name, its version, its licence and the version of Qt it runs on.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The program's version, as the build gives it.
QString ProgramVersion();
// The box's text, one line each.
QString AboutText();
// Opens the box over the owner and returns at once; the game goes on behind it.
void ShowAbout(QWidget* owner);
// The box's title and text in the interface's language.
void NameAbout(QMessageBox& box);
