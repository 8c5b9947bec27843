// Writes many distinct values into one registry file, for the test of concurrent writers.
// Usage: registry_writer <file> <prefix> <count>
#include "common/RegistryFile.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    RegistryFile file(args.at(1));
    const int count = args.at(3).toInt();
    for (int i = 0; i < count; ++i) {
        const QString name = args.at(2) + QString::number(i);
        if (file.SetValue(QStringLiteral("Software\\Merrow\\Korilo\\Load"), name,
                          QStringLiteral("value ") + name) != RegCode::Success)
            return 1;
    }
    return 0;
}
