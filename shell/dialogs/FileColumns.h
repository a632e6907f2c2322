// The columns of Qt's file dialog in the interface's language. Qt's file model writes a file's
// size and date in the system's locale, which is English where LANG is unset ("21 Dec 2026",
// "1.87 KiB"); the dialog shows them through a proxy that writes them in Qt's default locale
// instead ("2026. 12. 21. 9:05", "1,87 KiB" in Hungarian), names a folder's type in the
// interface's language, and keeps its size, type and date columns as wide as what they show,
// the dialog as much wider as they need.
#pragma once

class QFileDialog;

// Sets the dialog, Qt's own (not the desktop's), up so.
void ShowFileColumnsInTheDefaultLocale(QFileDialog& dialog);
