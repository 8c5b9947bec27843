#pragma once

#include <QDBusConnection>
#include <QLatin1StringView>
#include <QString>

// The Roadmap's handle on the symbol legend, which runs as the helper program ZoRevodu and offers
// itself on the session bus. Every call is synchronous and short; a missing helper or bus makes
// the calls fail instead of blocking the map.
class RoadmapLegend
{
public:
    static constexpr int CannotCreateObject = 429;
    static constexpr QLatin1StringView ServiceName{"ZoRevodu.RoadmapLegend"};
    static constexpr QLatin1StringView InterfaceName{"ZoRevodu.RoadmapLegend"};
    static constexpr QLatin1StringView ObjectPath{"/"};
    static constexpr QLatin1StringView ProgramName{"ZoRevodu"};
    static constexpr int CallTimeoutMs = 2000;

    explicit RoadmapLegend(QDBusConnection connection = QDBusConnection::sessionBus());

    // 0 when the legend is on the bus, else CannotCreateObject.
    int Create() const;
    bool Show(int mode) const;
    bool Hide() const;
    // False when the legend cannot be asked as well as when its window is hidden.
    bool Visible() const;

    // Starts the helper from programDir and waits until it is on the session bus.
    static bool StartHelper(const QString& programDir, int timeoutMs = 10000);

private:
    bool Call(const QString& method, const QVariantList& arguments) const;

    QDBusConnection m_connection;
};

// What pressing the Symbol Legend button does before showing it: reach the legend, starting the
// helper once if it is not running. 0 on success, else the error number to report.
int OpenLegend(RoadmapLegend& legend, const QString& programDir);
