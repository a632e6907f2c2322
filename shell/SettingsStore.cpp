#include "SettingsStore.h"

#include <QSettings>
#include <QStringList>

#include <cstdio>

namespace {

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

// One use of the settings: a group is a key, the values of the current group are its values.
class TQSettingsKey : public TSettingsKey {
public:
    TQSettingsKey() : Settings(QSettings::NativeFormat, QSettings::UserScope, "Quildar", "Mirvel") {}

    // Writes what was changed; a failure is told on standard error, since nothing is shown.
    ~TQSettingsKey() override
    {
        if (!Changed)
            return;
        Settings.sync();
        if (Settings.status() != QSettings::NoError)
            std::fprintf(stderr, "mirvel: cannot write the settings to %s\n", qPrintable(Settings.fileName()));
    }

    bool CanBeOpened() const
    {
        return Settings.isWritable() && Settings.status() != QSettings::AccessError;
    }

    // Groups need no creating: one exists as soon as it holds a value.
    bool OpenKey(const std::string& name) override
    {
        Settings.beginGroup(ToQt(name));
        return true;
    }

    bool ValueExists(const std::string& name) override { return Settings.contains(ToQt(name)); }

    // A text with a comma that was written into the file by hand, without quotes, reads back
    // as a list: put it together again.
    std::string ReadString(const std::string& name) override
    {
        const QVariant value = Settings.value(ToQt(name));
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QStringLiteral(", ")).toStdString();
        return value.toString().toStdString();
    }

    // Integers come back from the file as text, from the registry as numbers (a double word
    // with all bits set is -1).
    std::optional<int> ReadInteger(const std::string& name) override
    {
        const QVariant value = Settings.value(ToQt(name));
        if (value.typeId() == QMetaType::UInt)
            return static_cast<int>(value.toUInt());
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        if (!value.isValid() || !ok)
            return std::nullopt;
        return number;
    }

    void WriteString(const std::string& name, const std::string& value) override
    {
        Settings.setValue(ToQt(name), ToQt(value));
        Changed = true;
    }

    void WriteInteger(const std::string& name, int value) override
    {
        Settings.setValue(ToQt(name), value);
        Changed = true;
    }

private:
    QSettings Settings;
    bool Changed = false;
};

} // namespace

std::unique_ptr<TSettingsKey> TQSettingsStore::OpenProgramKey()
{
    auto key = std::make_unique<TQSettingsKey>();
    if (!key->CanBeOpened())
        return nullptr;
    return key;
}
