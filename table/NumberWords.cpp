#include "NumberWords.h"

namespace {

// A number is read in groups of three digits from the highest one down: 5 200 is "ötezer-
// kétszáz", 1 000 000 "egymillió", 1 000 alone "ezer". So only the highest group that is not
// zero decides how the number begins, and within that group g = h t u (hundreds, tens, units)
// the first word that is spoken:
//     h > 0:  "száz" for 1, "ötszáz" for 5, "kétszáz", "háromszáz" ... for the others
//     t > 0:  "ötven" for 5, "tíz"/"tizen", "húsz"/"huszon", "harminc" ... for the others
//     else:   "egy" for 1, "öt" for 5, "kettő", "három" ... for the others
// Only ö (5) and e (1) are vowels there. A highest group of 1 is "egy" or, in the thousands,
// "ezer": a vowel either way. Zero is "nulla", and a negative number begins with "mínusz".
bool ReadWithVowelFirst(long long number)
{
    if (number <= 0)
        return false;
    while (number >= 1000)
        number /= 1000;
    const long long hundreds = number / 100, tens = number / 10 % 10, units = number % 10;
    if (hundreds > 0)
        return hundreds == 5;
    if (tens > 0)
        return tens == 5;
    return units == 1 || units == 5;
}

} // namespace

const char* ArticleBefore(long long number)
{
    return ReadWithVowelFirst(number) ? "az" : "a";
}

const char* CapitalArticleBefore(long long number)
{
    return ReadWithVowelFirst(number) ? "Az" : "A";
}

// The suffix -s joins each digit's name with the vowel its own vowels call for: egyes,
// kettes, hármas, négyes, ötös, hatos, hetes, nyolcas, kilences; nulla lengthens its last
// vowel and takes the bare -s (nullás).
std::string DigitName(int digit)
{
    static const char* const Suffixes[] = {"-s", "-es", "-es", "-as", "-es", "-ös", "-os", "-es", "-as", "-es"};
    std::string name = std::to_string(digit);
    if (digit >= 0 && digit <= 9)
        name += Suffixes[digit];
    return name;
}
