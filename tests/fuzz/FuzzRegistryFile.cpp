// The registry file as an administrator or an attacker may have left it: parsed, written back,
// parsed again, and read through the key index as the programs read it.
#include "common/RegistryFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace {

QString ScratchFile()
{
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    return dir->filePath(QStringLiteral("registry.reg"));
}

void ReadThroughTheIndex(const QByteArray& bytes, const RegistryFile::Document& document)
{
    const QString path = ScratchFile();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
        return;
    file.close();
    RegistryFile registry(path);
    // The product key, and the first few keys and values the file names.
    QStringList keys{QStringLiteral("Software\\Merrow\\Korilo"), QString()};
    for (qsizetype i = 0; i < document.sections.size() && i < 8; ++i)
        keys.append(document.sections.at(i).key);
    for (const QString& key : keys) {
        bool exists = false;
        registry.KeyExists(key, exists);
        QString name;
        for (int index = 0; index < 4; ++index)
            registry.EnumSubKey(key, index, name);
        QString value;
        registry.QueryValue(key, QStringLiteral("Name"), value);
        for (qsizetype i = 0; i < document.sections.size() && i < 4; ++i) {
            for (const RegistryFile::Entry& entry : document.sections.at(i).entries)
                registry.QueryValue(key, entry.name, value, 64);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RegistryFile::Document document = RegistryFile::Parse(bytes);
    const QByteArray written = RegistryFile::Serialize(document);
    RegistryFile::Parse(written);
    ReadThroughTheIndex(bytes, document);
    return 0;
}
