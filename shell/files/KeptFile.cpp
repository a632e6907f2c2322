#include "KeptFile.h"

#include "CheckedWrite.h"
#include "FileName.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The position stays as it was written, under the parent given (in the game now's numbers).
// Boards are most often shared; the board's own position, kept since, is compared by value.
bool Stays(const TKeptPosition& written, const TKeptPosition& now, std::size_t parent)
{
    return now.Parent == parent && now.Step == written.Step && (now.Board == written.Board || *now.Board == *written.Board);
}

} // namespace

// The positions written are matched in order against those of the game now: one that matches
// stays, one that does not is dropped; the rest of the game now is added. Whatever goes so,
// the record makes the game now exactly: what stays is equal, what is added is written out.
std::optional<TJournalStep> JournalStep(const TSavedGame& written, const TSavedGame& now)
{
    TJournalStep step;
    std::vector<std::size_t> moved(written.Positions.size(), NoPosition);  // each written position in the game now
    std::size_t next = 0;
    for (std::size_t i = 0; i < written.Positions.size(); ++i) {
        const TKeptPosition& was = written.Positions[i];
        const std::size_t parent = was.Parent == NoPosition ? NoPosition : moved[was.Parent];
        if (next < now.Positions.size() && Stays(was, now.Positions[next], parent))
            moved[i] = next++;
        else
            step.Dropped.push_back(i);
    }
    step.FirstAdded = next;
    for (std::size_t k = next; k < now.Positions.size(); ++k)
        if (now.Positions[k].Parent == NoPosition)
            return std::nullopt;
    for (std::size_t i = 0; i < written.Positions.size(); ++i) {
        if (moved[i] == NoPosition)
            continue;
        const std::size_t was = written.Positions[i].Redo == NoPosition ? NoPosition : moved[written.Positions[i].Redo];
        if (now.Positions[moved[i]].Redo != was)
            step.Redo.push_back({moved[i], now.Positions[moved[i]].Redo});
    }
    return step;
}

std::optional<QString> TKeptFile::Write(const TSavedGame& game)
{
    if (Written) {
        if (const std::optional<TJournalStep> step = JournalStep(*Written, game)) {
            const QByteArray record = JournalRecordText(game, *step);
            if (Journal + record.size() <= std::clamp<qint64>(Game, MinJournalBytes, MaxJournalBytes)) {
                if (Append(record) == 0) {
                    Journal += record.size();
                    Written = game;
                    return std::nullopt;
                }
                Written.reset();
            }
        }
    }
    return WriteWhole(game);
}

std::optional<QString> TKeptFile::Compact()
{
    if (!Written || Journal == 0)
        return std::nullopt;
    return WriteWhole(*Written);
}

// The game may be the one written last: it is replaced only once the file holds it.
std::optional<QString> TKeptFile::WriteWhole(const TSavedGame& game)
{
    const QByteArray text = GameFileText(game);
    if (const std::optional<TWriteFailure> failure = WriteWholeFile(File, text)) {
        Written.reset();
        return FailureText(*failure, File) + QLatin1Char('.');
    }
    if (!Written || &game != &*Written)
        Written = game;
    Game = text.size();
    Journal = 0;
    return std::nullopt;
}

// A write that stops short is taken up where it stopped; one that fails is cut off again.
int TKeptFile::Append(QByteArrayView record) const
{
    const int fd = ::open(SystemFileName(File).constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    int error = 0;
    for (qsizetype done = 0; done < record.size() && error == 0;) {
        const ssize_t wrote = ::write(fd, record.data() + done, static_cast<size_t>(record.size() - done));
        if (wrote > 0)
            done += wrote;
        else if (wrote < 0 && errno != EINTR)
            error = errno;
        else if (wrote == 0)
            error = EIO;
    }
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (error != 0 && ::ftruncate(fd, Game + Journal) == 0)
        ::fdatasync(fd);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}
