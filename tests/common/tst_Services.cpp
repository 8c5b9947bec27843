#include "ScriptedDialogs.h"
#include "common/FakeClock.h"
#include "common/Globals.h"
#include "common/Services.h"

#include <QTest>
#include <memory>

namespace {

// A session that notes which services were current when it closed.
class NotingSession : public SessionSlot
{
public:
    explicit NotingSession(const Services** closedUnder) : m_closedUnder(closedUnder) {}
    ~NotingSession() override
    {
        *m_closedUnder = Services::Exists() ? &Services::Current() : nullptr;
    }

private:
    const Services** m_closedUnder;
};

// The seams a Services binds, for one scope.
struct Seams
{
    Globals globals;
    ScriptedDialogs dialogs;
    FakeClock clock;
};

} // namespace

// The services' hold on the session: each scope keeps its own and closes it while still current.
class ServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void sessionClosesWhileItsServicesAreCurrent();
    void nestedServicesKeepTheirOwnSessions();
};

void ServicesTest::sessionClosesWhileItsServicesAreCurrent()
{
    Seams seams;
    const Services* closedUnder = nullptr;
    const Services* inScope = nullptr;
    {
        Services services(seams.globals, seams.dialogs, seams.clock);
        inScope = &services;
        QVERIFY(!services.StoredSession());
        services.StoreSession(std::make_unique<NotingSession>(&closedUnder));
    }
    QCOMPARE(closedUnder, inScope);
    QVERIFY(!Services::Exists());
}

void ServicesTest::nestedServicesKeepTheirOwnSessions()
{
    Seams outerSeams;
    Seams innerSeams;
    const Services* closedUnder = nullptr;
    Services outer(outerSeams.globals, outerSeams.dialogs, outerSeams.clock);
    outer.StoreSession(std::make_unique<NotingSession>(&closedUnder));
    SessionSlot* outerSession = outer.StoredSession();
    {
        Services inner(innerSeams.globals, innerSeams.dialogs, innerSeams.clock);
        QVERIFY(!inner.StoredSession());
    }
    QCOMPARE(&Services::Current(), &outer);
    QCOMPARE(outer.StoredSession(), outerSession);
    QVERIFY(!closedUnder);
}

QTEST_GUILESS_MAIN(ServicesTest)
#include "tst_Services.moc"
