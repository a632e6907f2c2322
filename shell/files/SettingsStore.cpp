#include "SettingsStore.h"

#include "CheckedWrite.h"
#include "DebugFlags.h"
#include "IniFile.h"
#include "IniValue.h"
#include "NameLength.h"
#include "ProgramName.h"
#include "Settings.h"
#include "SystemError.h"
#include "TemporaryFiles.h"
#include "ViewSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const Organisation = OrganisationName;
const char* const Application = ApplicationName;

// How long a save waits for another instance of the program that is writing the file. Its
// write takes milliseconds; one that holds the lock longer has stopped, and the file is then
// written without it (the rename keeps it whole either way).
constexpr int LockWaitMilliseconds = 5000;

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

// The system's words for an error, which standard error keeps (a search finds them).
QString SystemText(int error)
{
    if (error == NotARegularFile)
        return QCoreApplication::translate("SettingsStore", "nem szabályos fájl");
    return error < 0 ? SystemErrorText(error) : qt_error_string(error);
}

// Why the file cannot be written ("az írás nem sikerült": the write failed), in the system's
// words where it has them: what opening it for writing says, or, when it does not exist, what
// the nearest folder above it that exists says. Opening it changes nothing in it, and does not
// wait for a named pipe.
QString WriteProblem(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile() && !info.isDir())
        return SystemText(NotARegularFile);
    const int file = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (file >= 0) {
        ::close(file);
        return QCoreApplication::translate("SettingsStore", "az írás nem sikerült");
    }
    if (errno != ENOENT)
        return SystemText(errno);
    QString folder = info.absolutePath();
    while (!QFileInfo::exists(folder))
        folder = QFileInfo(folder).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return folder + QStringLiteral(": ") + SystemText(errno);
    return QCoreApplication::translate("SettingsStore", "az írás nem sikerült");
}

// Nothing is shown in the window: standard error is where the user can see it. "The settings
// cannot be written here: FILE (REASON); the values chosen hold until the program is closed."
void ReportNotWritten(const QString& fileName, const QString& problem)
{
    const QString text = QCoreApplication::translate("SettingsStore", "mirvel: nem írhatók a beállítások ide: %1 (%2); "
                                        "a választott értékek a program bezárásáig érvényesek\n")
                             .arg(fileName, problem);
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

// The file's whole text; empty for a file that is not there. False, with the error, when it
// is there and cannot be read. Only a regular file is read: a named pipe would hold the
// program up for good.
bool ReadText(const QString& fileName, QByteArray& text, int& error)
{
    text.clear();
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return error == ENOENT;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : NotARegularFile;
        ::close(fd);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = EIO;
        return false;
    }
    text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = EIO;
        return false;
    }
    return true;
}

// Every key the program reads, each found in the same pass over the file.
QStringList ProgramKeys()
{
    const QString options = QString::fromLatin1(ProgramOptionsKey) + u'/';
    QStringList keys{QString::fromLatin1(DebugFlagsKey)};
    for (int i = 0; i < 2; ++i)
        keys << options + ToQt(PlayerNameKey(i));
    for (const TSettingDeclaration<TSettings>& setting : GameSettingDeclarations)
        keys << options + QString::fromLatin1(setting.Key);
    for (const TSettingDeclaration<TViewSettings>& setting : ViewSettingDeclarations)
        keys << options + QString::fromLatin1(setting.Key);
    return keys;
}

// The longest value taken from the file under the key: the flags' own bound, and a name's for
// every other (the numbers are far shorter).
qsizetype MaxLength(const QString& key)
{
    return key == QLatin1String(DebugFlagsKey) ? MaxDebugFlagsLength : MaxNameLength;
}

// A character takes at most this many bytes in the file (the "\x1f" of a control character,
// two more for the quotes of the whole): a value with more bytes is too long unread.
constexpr qsizetype MaxBytesPerCharacter = 6;

// One use of the settings: a group is a key, the values of the current group are its values.
class TQSettingsKey : public TSettingsKey {
public:
    // A key of a file that cannot be opened reads nothing from it, and writes into it nothing:
    // what it is given waits in the store.
    TQSettingsKey(TQSettingsStore& store, QString fileName, bool openable)
        : Store(store)
        , FileName(std::move(fileName))
        , Openable(openable)
    {
    }

    ~TQSettingsKey() override
    {
        if (!Written.empty())
            Write();
    }

    // Groups need no creating: one exists as soon as it holds a value.
    bool OpenKey(const std::string& name) override
    {
        Group = Group.isEmpty() ? ToQt(name) : Group + u'/' + ToQt(name);
        return true;
    }

    bool ValueExists(const std::string& name) override { return Value(Path(name)).has_value(); }

    std::string ReadString(const std::string& name) override { return Value(Path(name)).value_or(QString()).toStdString(); }

    std::optional<int> ReadInteger(const std::string& name) override
    {
        const std::optional<QString> value = Value(Path(name));
        bool ok = false;
        const int number = value ? value->trimmed().toInt(&ok) : 0;
        if (!ok)
            return std::nullopt;
        return number;
    }

    void WriteString(const std::string& name, const std::string& value) override { Keep(name, ToQt(value), true); }
    void WriteInteger(const std::string& name, int value) override { Keep(name, QString::number(value), true); }
    void WriteUnchangedString(const std::string& name, const std::string& value) override { Keep(name, ToQt(value), false); }
    void WriteUnchangedInteger(const std::string& name, int value) override { Keep(name, QString::number(value), false); }
    void RemoveValue(const std::string& name) override { Written.push_back({Path(name), {}, true, true}); }
    void RemoveUnchangedValue(const std::string& name, const std::string& value) override
    {
        Written.push_back({Path(name), ToQt(value), false, true});
    }

private:
    struct TWritten {
        QString Key;
        QString Value;  // removed: what it held as this program last saw it
        bool Changed;   // by this program since it last loaded or saved it
        bool Removed = false;
    };

    // The name's key in the file, with the group it is in.
    QString Path(const std::string& name) const { return Group.isEmpty() ? ToQt(name) : Group + u'/' + ToQt(name); }

    // A value that could not be written earlier in the run counts before the file's; nothing
    // when neither has one, or the file's is too long.
    std::optional<QString> Value(const QString& key)
    {
        const auto unsaved = Store.Unsaved.find(key);
        if (unsaved != Store.Unsaved.end())
            return unsaved->second;  // none where it could not be removed
        const TIniFile& file = FileFor(key);
        if (!file.Contains(key))
            return std::nullopt;
        const QByteArrayView bytes = file.ValueBytes(key);
        const qsizetype max = MaxLength(key);
        std::optional<QString> value;
        if (bytes.size() <= MaxBytesPerCharacter * max + 2)
            value = ReadIniValue(bytes);
        if (value && value->size() <= max)
            return value;
        if (!Store.TooLongSaid.contains(key)) {
            Store.TooLongSaid.insert(key);
            const QString text = QCoreApplication::translate("SettingsStore", "mirvel: %1: a(z) %2 értéke hosszabb %3 karakternél; "
                                                "a program az alapértékét használja\n")
                                     .arg(FileName, key)
                                     .arg(max);
            std::fputs(text.toLocal8Bit().constData(), stderr);
        }
        return std::nullopt;
    }

    // The file as read at the first value asked for, its program's keys found in one pass (a
    // key of no other program's setting gets a pass of its own).
    const TIniFile& FileFor(const QString& key)
    {
        if (!Text) {
            int error = 0;
            Text.emplace();
            if (!Openable || !ReadText(FileName, *Text, error))
                Text->clear();  // gone unreadable since it was opened: as a file without values
        }
        if (!File || !FileKeys.contains(key)) {
            FileKeys = ProgramKeys();
            if (!FileKeys.contains(key))
                FileKeys << key;
            File.emplace(*Text, FileKeys);
        }
        return *File;
    }

    void Keep(const std::string& name, const QString& value, bool changed) { Written.push_back({Path(name), value, changed, false}); }

    // The file is read again under the lock: the values this program changed go into it, and
    // those it did not change only where it has none; so do the values that earlier writes
    // could not write. A value removed goes, when this program changed it or the file still
    // holds it as this program saw it. Then the new text is checked to read back as written
    // before the checked writer replaces the file with it. A file that cannot be opened is not
    // read or written: the values wait for a later write, and why is said once.
    void Write()
    {
        for (const auto& [key, value] : Store.Unsaved)
            if (std::none_of(Written.begin(), Written.end(), [&key = key](const TWritten& written) { return written.Key == key; }))
                Written.push_back({key, value.value_or(QString()), true, !value});
        if (!Openable) {
            for (const TWritten& written : Written) {
                if (!written.Removed)
                    Store.Unsaved[written.Key] = written.Value;
                else if (written.Changed)
                    Store.Unsaved[written.Key] = std::nullopt;
            }
            Store.NotWritten();
            return;
        }
        QDir().mkpath(QFileInfo(FileName).absolutePath());  // a first start has no folder yet
        QLockFile lock(FileName + QStringLiteral(".saving-lock"));
        if (!lock.tryLock(LockWaitMilliseconds) && lock.error() == QLockFile::LockFailedError)
            std::fprintf(stderr, "%s\n",
                         QCoreApplication::translate("SettingsStore",
                                                     "mirvel: a(z) %1 zárját egy másik program tartja; a beállítások várakozás nélkül íródnak")
                             .arg(lock.fileName())
                             .toLocal8Bit()
                             .constData());

        QString problem;
        QByteArray text;
        int error = 0;
        if (!ReadText(FileName, text, error))
            problem = SystemText(error);
        QStringList keys;
        for (const TWritten& written : Written)
            keys << written.Key;
        const TIniFile file(text, keys);
        std::vector<std::pair<QString, QString>> values;
        QStringList removed;
        for (const TWritten& written : Written) {
            if (written.Removed) {
                const bool remove = written.Changed || Store.Unsaved.count(written.Key) ||
                                    (file.Contains(written.Key) && ReadIniValue(file.ValueBytes(written.Key)) == written.Value);
                if (remove && file.Contains(written.Key))
                    removed << written.Key;
                else if (remove)
                    Store.Unsaved.erase(written.Key);  // nothing left to remove
            } else if (written.Changed || Store.Unsaved.count(written.Key) || !file.Contains(written.Key)) {
                values.emplace_back(written.Key, written.Value);
            }
        }
        // What is written must be read again: a value beyond its bound (a flags text grown by
        // a category) would count as missing at the next start.
        for (const auto& [key, value] : values)
            if (problem.isEmpty() && value.size() > MaxLength(key))
                problem = QCoreApplication::translate("SettingsStore", "a(z) %1 értéke hosszabb %2 karakternél").arg(key).arg(MaxLength(key));
        if (problem.isEmpty() && (!values.empty() || !removed.isEmpty())) {
            const QByteArray changed = file.With(values, removed);
            const TIniFile check(changed, keys);
            for (const auto& [key, value] : values)
                if (!check.Contains(key) || ReadIniValue(check.ValueBytes(key)) != value)
                    problem = QCoreApplication::translate("SettingsStore", "a(z) %1 értéke nem írható be úgy, hogy visszaolvasható legyen").arg(key);
            for (const QString& key : removed)
                if (check.Contains(key))
                    problem = QCoreApplication::translate("SettingsStore", "a(z) %1 értéke nem írható be úgy, hogy visszaolvasható legyen").arg(key);
            if (problem.isEmpty())
                if (const std::optional<TWriteFailure> failure = WriteWholeFile(FileName, changed))
                    problem = failure->File == FileName ? SystemText(failure->Error)
                                                        : failure->File + QStringLiteral(": ") + SystemText(failure->Error);
        }
        for (const auto& [key, value] : values) {
            if (problem.isEmpty())
                Store.Unsaved.erase(key);
            else
                Store.Unsaved[key] = value;
        }
        for (const QString& key : removed) {
            if (problem.isEmpty())
                Store.Unsaved.erase(key);
            else
                Store.Unsaved[key] = std::nullopt;
        }
        if (!problem.isEmpty())
            ReportNotWritten(FileName, problem);
    }

    TQSettingsStore& Store;
    const QString FileName;
    const bool Openable;
    QString Group;
    std::optional<QByteArray> Text;
    std::optional<TIniFile> File;
    QStringList FileKeys;
    std::vector<TWritten> Written;
};

// A file that is not there can be made when its folder is there, or can be made (as the
// registry makes a missing key), and takes a new file.
bool CanBeMade(const QString& fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    return QDir().mkpath(folder) && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

} // namespace

// The program's file lies in the organisation's folder, beside the organisation's own file,
// which QSettings names without reading the program's.
QString TQSettingsStore::FileName()
{
    const QSettings organisation(QSettings::NativeFormat, QSettings::UserScope, Organisation);
    return QFileInfo(organisation.fileName()).dir().filePath(QStringLiteral("%1/%2.conf").arg(Organisation, Application));
}

void TQSettingsStore::Tidy()
{
    const QByteArray folder = QFile::encodeName(QFileInfo(FileName()).absolutePath());
    RemoveStaleTemporaries(folder);
    RemoveEarlierLeftovers(folder, {[](std::string_view name) { return name == std::string(ApplicationName) + ".conf"; }, BeginsAsSettings});
}

// Only a regular file is read: reading a named pipe would hold the program up for good.
bool TQSettingsStore::CanBeOpened(const QString& fileName)
{
    const QFileInfo file(fileName);
    const bool openable = file.exists() ? file.isFile() && file.isReadable() : CanBeMade(fileName);
    if (openable)
        CannotBeOpenedSaid = false;
    return openable;
}

std::unique_ptr<TSettingsKey> TQSettingsStore::OpenProgramKey()
{
    const QString fileName = FileName();
    if (!CanBeOpened(fileName))
        return nullptr;
    return std::make_unique<TQSettingsKey>(*this, fileName, true);
}

std::unique_ptr<TSettingsKey> TQSettingsStore::OpenProgramKeyToWrite()
{
    const QString fileName = FileName();
    return std::make_unique<TQSettingsKey>(*this, fileName, CanBeOpened(fileName));
}

// Said once while the file cannot be opened, and again once it has been opened since.
void TQSettingsStore::NotWritten()
{
    if (CannotBeOpenedSaid)
        return;
    CannotBeOpenedSaid = true;
    const QString fileName = FileName();
    ReportNotWritten(fileName, WriteProblem(fileName));
}
