#include "RegistryLocation.h"

#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QByteArrayList variables = {"KORILO_REGISTRY", "XDG_CONFIG_HOME", "HOME"};

// A null value stands for a variable that is not set at all.
void setVariable(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

class RegistryLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resolvesThePath_data();
    void resolvesThePath();

private:
    QList<std::optional<QByteArray>> m_saved;
};

void RegistryLocationTest::init()
{
    m_saved.clear();
    for (const QByteArray& name : variables)
        m_saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                       : std::nullopt);
}

void RegistryLocationTest::cleanup()
{
    for (qsizetype i = 0; i < variables.size(); ++i) {
        if (m_saved[i])
            qputenv(variables[i], *m_saved[i]);
        else
            qunsetenv(variables[i]);
    }
}

void RegistryLocationTest::resolvesThePath_data()
{
    QTest::addColumn<QByteArray>("registry");
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("expected");

    const QByteArray unset;
    const QByteArray empty("");
    QTest::newRow("explicit file")
        << QByteArray("/tmp/x/reg.reg") << QByteArray("/cfg") << u"/tmp/x/reg.reg"_s;
    QTest::newRow("empty explicit file falls through")
        << empty << QByteArray("/cfg") << u"/cfg/korilo/registry.reg"_s;
    QTest::newRow("configuration home")
        << unset << QByteArray("/cfg") << u"/cfg/korilo/registry.reg"_s;
    QTest::newRow("empty configuration home falls through")
        << unset << empty << u"/home/tester/.config/korilo/registry.reg"_s;
    QTest::newRow("home directory")
        << unset << unset << u"/home/tester/.config/korilo/registry.reg"_s;
}

void RegistryLocationTest::resolvesThePath()
{
    QFETCH(QByteArray, registry);
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);

    setVariable("KORILO_REGISTRY", registry);
    setVariable("XDG_CONFIG_HOME", configHome);
    qputenv("HOME", "/home/tester");
    QCOMPARE(RegistryLocation::filePath(), expected);
}

QTEST_GUILESS_MAIN(RegistryLocationTest)
#include "tst_registrylocation.moc"
