#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QObject;
class QWidget;

// The progress report's bar graph, drawn by the graph module: one bar per share (correct and
// sure, correct but unsure, correct) for each test shown, in percent. The module is loaded when
// the first report opens, so start-up does not load the charting libraries.
class BarGraph
{
public:
    using Shares = std::array<double, 3>;

    virtual ~BarGraph() = default;

    // The graph's view, a child of the parent given to the factory.
    virtual QWidget* View() const = 0;
    virtual void Draw(const QString& title, const QStringList& tests,
                      const QList<Shares>& shares) = 0;
    virtual void SetDark(bool dark) = 0;
    // The chart drawn, for a look at it.
    virtual QObject* Chart() const = 0;
};

// The module and its exported factory, which returns a new graph owned by the caller.
inline constexpr const char* GraphModule = "korilo-graph";
inline constexpr const char* GraphFactory = "korilo_create_bar_graph";
using BarGraphFactory = BarGraph* (*)(QWidget* parent);
