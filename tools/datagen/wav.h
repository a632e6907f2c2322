#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Writes 16-bit signed mono PCM samples as a RIFF/WAVE file.
// Returns false if the file cannot be written.
bool writeWav(const QString &path, const std::vector<std::int16_t> &samples, int sampleRate);
