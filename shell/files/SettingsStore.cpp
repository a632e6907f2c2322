#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const Organisation = "Quildar";
const char* const Application = "Mirvel";

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

// Why the file cannot be written ("nem szabályos fájl": not a regular file; "az írás nem
// sikerült": the write failed), in the system's words where it has them: what opening it for
// writing says, or, when it does not exist, what the nearest folder above it that exists says.
// Opening it changes nothing in it, and does not wait for a named pipe.
QString WriteProblem(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile() && !info.isDir())
        return QStringLiteral("nem szabályos fájl");
    const int file = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (file >= 0) {
        ::close(file);
        return QStringLiteral("az írás nem sikerült");
    }
    if (errno != ENOENT)
        return qt_error_string(errno);
    QString folder = info.absolutePath();
    while (!QFileInfo::exists(folder))
        folder = QFileInfo(folder).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return folder + QStringLiteral(": ") + qt_error_string(errno);
    return QStringLiteral("az írás nem sikerült");
}

// Nothing is shown in the window: standard error is where the user can see it. "The settings
// cannot be written here: FILE (REASON); the values chosen hold until the program is closed."
void ReportNotWritten(const QString& fileName, const QString& problem)
{
    const QString text = QStringLiteral("mirvel: nem írhatók a beállítások ide: %1 (%2); "
                                        "a választott értékek a program bezárásáig érvényesek\n")
                             .arg(fileName, problem);
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

// One use of the settings: a group is a key, the values of the current group are its values.
// The values written go into the file when the key is dropped.
class TQSettingsKey : public TSettingsKey {
public:
    TQSettingsKey(TQSettingsStore& store, QString fileName)
        : Store(store)
        , FileName(std::move(fileName))
        , Settings(QSettings::NativeFormat, QSettings::UserScope, Organisation, Application)
    {
    }

    ~TQSettingsKey() override
    {
        if (!Written.empty())
            Write();
    }

    // The file can be read, or it does not exist and can be made.
    bool CanBeOpened()
    {
        return Settings.status() != QSettings::AccessError && (QFileInfo::exists(FileName) || Settings.isWritable());
    }

    // Groups need no creating: one exists as soon as it holds a value.
    bool OpenKey(const std::string& name) override
    {
        Settings.beginGroup(ToQt(name));
        return true;
    }

    bool ValueExists(const std::string& name) override
    {
        return Store.Unsaved.count(Path(name)) > 0 || Settings.contains(ToQt(name));
    }

    // A text with a comma that was written into the file by hand, without quotes, reads back
    // as a list: put it together again.
    std::string ReadString(const std::string& name) override
    {
        const QVariant value = Value(name);
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QStringLiteral(", ")).toStdString();
        return value.toString().toStdString();
    }

    // Integers come back from the file as text, from the registry as numbers (a double word
    // with all bits set is -1).
    std::optional<int> ReadInteger(const std::string& name) override
    {
        const QVariant value = Value(name);
        if (value.typeId() == QMetaType::UInt)
            return static_cast<int>(value.toUInt());
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        if (!value.isValid() || !ok)
            return std::nullopt;
        return number;
    }

    void WriteString(const std::string& name, const std::string& value) override { Keep(name, ToQt(value)); }
    void WriteInteger(const std::string& name, int value) override { Keep(name, value); }

private:
    // The name's key in the file, with the group it is in.
    QString Path(const std::string& name) const
    {
        const QString group = Settings.group();
        return group.isEmpty() ? ToQt(name) : group + QLatin1Char('/') + ToQt(name);
    }

    // A value that could not be written earlier in the run counts before the file's.
    QVariant Value(const std::string& name) const
    {
        const auto unsaved = Store.Unsaved.find(Path(name));
        return unsaved != Store.Unsaved.end() ? unsaved->second : Settings.value(ToQt(name));
    }

    void Keep(const std::string& name, const QVariant& value) { Written.emplace_back(Path(name), value); }

    // The values go to QSettings only when the file may be written: it would replace a
    // read-only file by a new one in its folder. Where the folder takes no new file, the file
    // itself is written over.
    //
    // QSettings keeps the first problem it met: after a line that it could not read, the status
    // says so even when the write succeeds, and a failed write cannot replace it. So the
    // file's rights are looked at first, and after the write only an access error is a failure.
    void Write()
    {
        QString problem;
        if (!Settings.isWritable()) {
            problem = WriteProblem(FileName);
        } else {
            while (!Settings.group().isEmpty())
                Settings.endGroup();
            for (const auto& [key, value] : Written)
                Settings.setValue(key, value);
            Settings.setAtomicSyncRequired(false);
            Settings.sync();
            if (Settings.status() == QSettings::AccessError)
                problem = WriteProblem(FileName);
        }
        for (const auto& [key, value] : Written) {
            if (problem.isEmpty())
                Store.Unsaved.erase(key);
            else
                Store.Unsaved[key] = value;
        }
        if (!problem.isEmpty())
            ReportNotWritten(FileName, problem);
    }

    TQSettingsStore& Store;
    const QString FileName;
    QSettings Settings;
    std::vector<std::pair<QString, QVariant>> Written;
};

} // namespace

// The program's file lies in the organisation's folder, beside the organisation's own file,
// which QSettings names without reading the program's.
QString TQSettingsStore::FileName()
{
    const QSettings organisation(QSettings::NativeFormat, QSettings::UserScope, Organisation);
    return QFileInfo(organisation.fileName()).dir().filePath(QStringLiteral("%1/%2.conf").arg(Organisation, Application));
}

// Only a regular file is read: reading a named pipe would hold the program up for good.
std::unique_ptr<TSettingsKey> TQSettingsStore::OpenProgramKey()
{
    const QString fileName = FileName();
    const QFileInfo file(fileName);
    if (file.exists() && !file.isFile())
        return nullptr;
    auto key = std::make_unique<TQSettingsKey>(*this, fileName);
    if (!key->CanBeOpened())
        return nullptr;
    return key;
}

void TQSettingsStore::NotWritten()
{
    const QString fileName = FileName();
    ReportNotWritten(fileName, WriteProblem(fileName));
}
