// The statistics' file: statistics.txt in the program's data folder, beside the kept games, in
// the text of StatisticsText.h. Every finished game is counted into it at once, by the
// controller (GameCounter.h), and the statistics window reads it.
//
// Two programs running at once count into the same file: each change takes a lock of the
// program's own (the file's name with ".lock"), reads the file again, changes what it holds
// and writes it back through the checked writer, so that neither loses the other's games.
//
// A damaged file (StatisticsText.h says what that is) is put aside as statistics.txt.damaged,
// in place of any put aside before, said once on standard error, and the counting begins
// anew. A file of another version, or one that cannot be read, is left as it is and nothing is
// counted into it; that too is said once. A failed write is said on standard error, once for
// each reason, and the games of the file stay as they were.
#pragma once

#include "GameCounter.h"
#include "StatisticsText.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The file in the program's data folder.
QString StatisticsFileName();

class TStatisticsFile : public TGameCounter {
public:
    explicit TStatisticsFile(const QString& file);

    void Count(const TCountedGame& game) override;
    // Every game counted so far forgotten; false, with the reason, when that could not be
    // written.
    bool Reset(QString& reason);
    // What the file holds now: nothing counted when there is none, or it cannot be read.
    TStatistics Read();

    const QString File;

private:
    // The system's errors worded for a box (the interface's language) or for standard error
    // (the system's own words).
    using TErrorWords = QString (*)(int error);
    // Under the lock: the file read (a damaged one put aside), changed and written back; false,
    // with the reason, when it cannot be read or written.
    bool Change(const std::function<void(TStatistics&)>& change, QString& reason, TErrorWords words);
    // The file's statistics, a damaged one put aside; none, with the reason, when it is there
    // and cannot be read, or is of another version.
    std::optional<TStatistics> Load(QString& reason, TErrorWords words);
    // Says the text on standard error, once in this run.
    void SayOnce(const QString& text);

    QSet<QString> Said;
};
