// Whatever bytes come over the network game's link, in whatever pieces: the reader of its lines
// and the reader of its messages must neither crash nor hang, and what they promise must hold.
// The input is fed in pieces whose size its own length sets, so that the corpus holds the lines
// as the program writes them.
#include "LineReader.h"
#include "Message.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::size_t piece = 1 + size % 509;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    TLineReader reader;
    std::string line;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.Feed(bytes.substr(at, piece));
        while (reader.Next(line)) {
            // A line is bounded and holds no line feed.
            if (line.size() > MaxLineBytes || line.find('\n') != std::string::npos)
                std::abort();
            ++lines;
            TLineFault fault;
            const std::optional<TMessage> message = Decoded(line, fault);
            if (!message) {
                if (fault.Kind == TLineFault::TKind::None)
                    std::abort();
                continue;
            }
            // A message read is one the program writes again, and reads again as the same.
            const std::string written = Encoded(*message);
            if (written.back() != '\n' || written.size() - 1 > MaxLineBytes)
                std::abort();
            const std::optional<TMessage> again = Decoded(std::string_view(written).substr(0, written.size() - 1), fault);
            if (!again || Encoded(*again) != written)
                std::abort();
        }
    }
    // Every whole line has been taken: what is held is a line under way, within the bound,
    // unless the reader has stopped on one beyond it.
    if (!reader.Overlong() && (reader.Held().size() > MaxLineBytes || reader.Held().find('\n') != std::string_view::npos))
        std::abort();
    if (lines > bytes.size() + 1)
        std::abort();
    return 0;
}
