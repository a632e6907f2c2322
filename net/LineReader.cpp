#include "LineReader.h"

#include "Protocol.h"

void TLineReader::Feed(std::string_view bytes)
{
    if (TooLong)
        return;
    // What was taken goes before the buffer grows, so that it holds one line and one piece.
    if (Start > 0) {
        Buffer.erase(0, Start);
        Searched -= Start;
        Start = 0;
    }
    Buffer.append(bytes);
}

bool TLineReader::Next(std::string& line)
{
    if (TooLong)
        return false;
    const std::size_t end = Buffer.find('\n', Searched);
    if (end == std::string::npos) {
        Searched = Buffer.size();
        TooLong = Buffer.size() - Start > MaxLineBytes;
        return false;
    }
    if (end - Start > MaxLineBytes) {
        TooLong = true;
        return false;
    }
    line.assign(Buffer, Start, end - Start);
    Start = Searched = end + 1;
    return true;
}
