#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>

class LegendWindow;

// The legend's face on the session bus: Show(mode), Hide() and the Visible property at "/".
// It follows whichever program last asked for the legend and says so when that program leaves,
// so the helper never outlives the Roadmap that uses it.
class LegendService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "ZoRevodu.RoadmapLegend")
    Q_PROPERTY(bool Visible READ Visible SCRIPTABLE true)

public:
    enum class Publication { Published, NameTaken, Failed };

    LegendService(LegendWindow& window, QDBusConnection connection, QObject* parent = nullptr);

    // Exports the object, then takes the well-known name, so no caller ever finds the name
    // without the object behind it.
    Publication Publish();
    bool Visible() const;

public slots:
    Q_SCRIPTABLE void Show(int mode);
    Q_SCRIPTABLE void Hide();

signals:
    void CallerLeft();
    void BusLost();

private slots:
    void OnBusDisconnected();

private:
    void FollowCaller(const QString& caller);

    LegendWindow& m_window;
    QDBusConnection m_connection;
    QDBusServiceWatcher m_callerWatcher;
};
