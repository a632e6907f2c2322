// The Hungarian words that go with a number written in figures: the article before it ("a" or
// "az") and the suffix that makes a name of a digit ("az 1-es billentyű", "a 3-as").
#pragma once

#include <string>

// "az" before a number that is read with a vowel first, "a" before any other: az 1, az 5,
// az 50, az 500, az 1000, az 1500, az 5000; a 2, a 10, a 15, a 100, a 0. The same holds for
// ordinals: az 1. (első), az 5. (ötödik), a 2. (második).
const char* ArticleBefore(long long number);
// The same at the start of a sentence: "Az" or "A".
const char* CapitalArticleBefore(long long number);

// A digit 0 .. 9 with the suffix that names it, as a key or a pit is named by it: "1-es",
// "3-as", "5-ös", "6-os", "0-s". Any other number is written bare.
std::string DigitName(int digit);
