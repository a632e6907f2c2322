// Warnings of Qt's sound backend that a player can do nothing about, kept off standard error.
//
// Without a sound server (none runs, or it went away) Qt Multimedia's PulseAudio backend says
// "PulseAudioService: pa_context_connect() failed" and the like on standard error, in Qt's
// default category, beside the game's own line that says what it means for the game (it plays
// in silence, and sounds again once a server answers). The backend's lines say nothing a player
// can act on, so they go into a logging category of their own, off unless asked for:
//
//     QT_LOGGING_RULES="mirvel.sound.backend=true" mirvel
//
// brings them back as Qt wrote them. Every other message goes on as it came; the game's own
// lines are not Qt's messages at all (they are written to standard error directly).
#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(SoundBackendLog)

// Whether a message Qt logged in its default category is one of the sound backend's.
bool IsSoundBackendWarning(const QString& message);

// Installs the filter in front of Qt's message handler: the sound backend's messages pass only
// where SoundBackendLog is enabled for their type. Called once, first thing at the start,
// before any thread that may load the backend runs.
void FilterSoundBackendWarnings();
