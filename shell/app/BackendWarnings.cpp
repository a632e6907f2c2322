#include "BackendWarnings.h"

#include <cstring>

// Registered at QtFatalMsg, the category is off for debug, info, warning and critical alike:
// a line of the backend shows only where QT_LOGGING_RULES turns it on.
Q_LOGGING_CATEGORY(SoundBackendLog, "mirvel.sound.backend", QtFatalMsg)

namespace {

// Every message of Qt 6.4's PulseAudio backend about its connection to the server begins so:
// "PulseAudioService: pa_context_connect() failed", "… Context terminated.", "… Connection
// failure: …", "… failed to get server info" and the rest of its service's lines.
constexpr char SoundBackendPrefix[] = "PulseAudioService:";

QtMessageHandler Previous = nullptr;

bool Enabled(QtMsgType type)
{
    const QLoggingCategory& category = SoundBackendLog();
    switch (type) {
    case QtDebugMsg:
        return category.isDebugEnabled();
    case QtInfoMsg:
        return category.isInfoEnabled();
    case QtWarningMsg:
        return category.isWarningEnabled();
    case QtCriticalMsg:
        return category.isCriticalEnabled();
    case QtFatalMsg:
        return true;  // a fatal message ends the program: it is never held back
    }
    return true;
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool defaultCategory = context.category == nullptr || std::strcmp(context.category, "default") == 0;
    if (defaultCategory && IsSoundBackendWarning(message) && !Enabled(type))
        return;
    Previous(type, context, message);
}

}  // namespace

bool IsSoundBackendWarning(const QString& message)
{
    return message.startsWith(QLatin1String(SoundBackendPrefix));
}

void FilterSoundBackendWarnings()
{
    if (Previous == nullptr)
        Previous = qInstallMessageHandler(Filter);
}
