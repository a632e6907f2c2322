// Any bytes may be a game file that someone sends: the reader takes them or refuses them with
// a reason, and never more than that (no crash, no hang, its memory bounded by the limits of
// GameFile.h). What it takes is a game the program writes again, and reads back as the same.
#include "FuzzGame.h"
#include "TemporaryFiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString reason;
    const std::optional<TSavedGame> game = ReadGameText(text, WindowFields(), reason);
    if (!game && reason.isEmpty())
        std::abort();
    if (game) {
        const QByteArray again = GameFileText(*game);
        const std::optional<TSavedGame> read = ReadGameText(again, WindowFields(), reason);
        if (again.size() > MaxGameFileBytes || !read || !SameGame(*game, *read))
            std::abort();
    }
    // Whether the bytes begin as a game file does, as the start asks of an earlier version's
    // leftovers.
    BeginsAsGameFile(text.first(std::min<qsizetype>(text.size(), 4096)));
    return 0;
}
