// Whether a sound server answers, asked as Qt Multimedia asks it: at the address the sound
// library finds (PULSE_SERVER, its client.conf, the session's runtime folder), by the sound
// library itself, and never by starting one.
//
// Part of the sound module (QtSoundServer.cpp): Qt 6.4's PulseAudio engine tries to reach a
// server it has lost once, three seconds later, on a timer of the thread that made it, and
// gives up for good when that try finds none. The module holds that timer back until a server
// answers here.
#pragma once

#include <chrono>

// A server that lets the thread wait longer than within counts as none.
bool SoundServerAnswers(std::chrono::milliseconds within);
