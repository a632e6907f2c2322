// The bytes that come over the link cut into lines, each bounded: raw bytes in, whole lines
// out, so that a fuzz target drives it as the link does.
//
// A line ends with a line feed, which is not part of it. A line that has grown beyond
// MaxLineBytes without its end stops the reader at once: no line after it comes out, and the
// bytes still held are at most the bound and one piece fed.
#pragma once

#include <string>
#include <string_view>

class TLineReader {
public:
    // Adds the bytes as they came.
    void Feed(std::string_view bytes);
    // Takes the next whole line into line; false when none is whole yet (or the reader has
    // stopped on a line too long).
    bool Next(std::string& line);
    // A line has grown beyond the bound: the reader has stopped.
    bool Overlong() const { return TooLong; }
    // The first bytes of what is held (the line under way), to name what came.
    std::string_view Held() const { return std::string_view(Buffer).substr(Start); }

private:
    std::string Buffer;
    // Where the next line begins in Buffer, and how far it has been searched for its end.
    std::size_t Start = 0;
    std::size_t Searched = 0;
    bool TooLong = false;
};
