#include "LegendService.h"

#include "LegendTexts.h"
#include "LegendWindow.h"
#include "workspace/RoadmapLegend.h"

#include <QDBusConnectionInterface>

LegendService::LegendService(LegendWindow& window, QDBusConnection connection, QObject* parent)
    : QObject(parent), m_window(window), m_connection(std::move(connection))
{
    m_callerWatcher.setConnection(m_connection);
    m_callerWatcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&m_callerWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &LegendService::CallerLeft);
    // libdbus announces a lost bus as this local signal; there is nothing left to serve then.
    m_connection.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                         QStringLiteral("org.freedesktop.DBus.Local"),
                         QStringLiteral("Disconnected"), this, SLOT(OnBusDisconnected()));
}

LegendService::Publication LegendService::Publish()
{
    if (!m_connection.registerObject(QString(RoadmapLegend::ObjectPath), this,
                                     QDBusConnection::ExportScriptableSlots |
                                         QDBusConnection::ExportScriptableProperties))
        return Publication::Failed;
    if (m_connection.registerService(QString(RoadmapLegend::ServiceName)))
        return Publication::Published;
    m_connection.unregisterObject(QString(RoadmapLegend::ObjectPath));
    const QDBusConnectionInterface* bus = m_connection.interface();
    const bool taken = bus && bus->isServiceRegistered(QString(RoadmapLegend::ServiceName)).value();
    return taken ? Publication::NameTaken : Publication::Failed;
}

bool LegendService::Visible() const
{
    return m_window.isVisible();
}

void LegendService::Show(int mode)
{
    const std::optional<int> imageMode = LegendImageMode(mode);
    if (!imageMode) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("The legend has no pictures for map mode %1").arg(mode));
        return;
    }
    m_window.ShowPictures(*imageMode);
    if (calledFromDBus())
        FollowCaller(message().service());
}

void LegendService::Hide()
{
    m_window.hide();
}

void LegendService::OnBusDisconnected()
{
    emit BusLost();
}

void LegendService::FollowCaller(const QString& caller)
{
    if (m_callerWatcher.watchedServices() == QStringList{caller})
        return;
    m_callerWatcher.setWatchedServices({caller});
    // A caller that left before the watch began sends no signal; the bus answers this question
    // only after it has set up the watch, so one of the two always tells.
    const QDBusConnectionInterface* bus = m_connection.interface();
    if (bus && !bus->isServiceRegistered(caller).value())
        emit CallerLeft();
}
