#include "workspace/RoadmapLegend.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

bool LegendIsOnBus(const QDBusConnection& connection)
{
    const QDBusConnectionInterface* bus = connection.interface();
    return connection.isConnected() && bus &&
           bus->isServiceRegistered(QString(RoadmapLegend::ServiceName)).value();
}

// Waits for the legend's name to appear, reacting to the bus's own announcement.
bool WaitForLegend(const QDBusConnection& connection, QDBusServiceWatcher& watcher, int timeoutMs)
{
    // The watcher's match is sent before this question, so a registration after the answer
    // still reaches the watcher.
    if (LegendIsOnBus(connection))
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    loop.exec();
    return LegendIsOnBus(connection);
}

} // namespace

RoadmapLegend::RoadmapLegend(QDBusConnection connection) : m_connection(std::move(connection))
{
}

int RoadmapLegend::Create() const
{
    return LegendIsOnBus(m_connection) ? 0 : CannotCreateObject;
}

bool RoadmapLegend::Show(int mode) const
{
    return Call(QStringLiteral("Show"), {mode});
}

bool RoadmapLegend::Hide() const
{
    return Call(QStringLiteral("Hide"), {});
}

bool RoadmapLegend::Visible() const
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString(ServiceName), QString(ObjectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({QString(InterfaceName), QStringLiteral("Visible")});
    const QDBusMessage reply = m_connection.call(get, QDBus::Block, CallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

bool RoadmapLegend::Call(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString(ServiceName), QString(ObjectPath),
                                                       QString(InterfaceName), method);
    call.setArguments(arguments);
    return m_connection.call(call, QDBus::Block, CallTimeoutMs).type() ==
           QDBusMessage::ReplyMessage;
}

bool RoadmapLegend::StartHelper(const QString& programDir, int timeoutMs)
{
    const QDBusConnection connection = QDBusConnection::sessionBus();
    if (!connection.isConnected())
        return false;
    QDBusServiceWatcher watcher(QString(ServiceName), connection,
                                QDBusServiceWatcher::WatchForRegistration);
    if (!QProcess::startDetached(programDir + QLatin1Char('/') + ProgramName, {}))
        return false;
    return WaitForLegend(connection, watcher, timeoutMs);
}

int OpenLegend(RoadmapLegend& legend, const QString& programDir)
{
    if (legend.Create() == 0)
        return 0;
    RoadmapLegend::StartHelper(programDir);
    return legend.Create();
}
