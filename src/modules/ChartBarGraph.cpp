// The graph module: the progress report's bar graph through Qt Charts.
#include "tutor/BarGraph.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

namespace {

class ChartBarGraph : public BarGraph
{
public:
    explicit ChartBarGraph(QWidget* parent) : m_view(new QChartView(parent))
    {
        m_view->setRenderHint(QPainter::Antialiasing);
        m_chart = m_view->chart();
        Build();
    }

    QWidget* View() const override { return m_view; }
    QObject* Chart() const override { return m_chart; }

    void Draw(const QString& title, const QStringList& tests, const QList<Shares>& shares) override
    {
        for (QBarSet* share : m_shares)
            share->remove(0, share->count());
        for (const Shares& row : shares)
            for (size_t n = 0; n < m_shares.size(); ++n)
                m_shares.at(n)->append(row.at(n));
        m_tests->setCategories(tests);
        m_chart->setTitle(title);
    }

    void SetDark(bool dark) override
    {
        const QChart::ChartTheme theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
        if (m_chart->theme() != theme)
            m_chart->setTheme(theme);
    }

private:
    void Build()
    {
        // One bar set per share, one category per test shown; the chart owns them all.
        auto* bars = new QBarSeries(m_chart);
        m_shares = {new QBarSet(QStringLiteral("Correct and sure")),
                    new QBarSet(QStringLiteral("Correct but unsure")),
                    new QBarSet(QStringLiteral("Correct"))};
        for (QBarSet* share : m_shares)
            bars->append(share);
        m_chart->addSeries(bars);

        m_tests = new QBarCategoryAxis(m_chart);
        m_chart->addAxis(m_tests, Qt::AlignBottom);
        bars->attachAxis(m_tests);
        auto* percent = new QValueAxis(m_chart);
        percent->setRange(0, 100);
        percent->setTickCount(6);
        percent->setLabelFormat(QStringLiteral("%d%"));
        m_chart->addAxis(percent, Qt::AlignLeft);
        bars->attachAxis(percent);
        m_chart->legend()->setAlignment(Qt::AlignBottom);
    }

    QChartView* m_view;        // owned by its parent
    QChart* m_chart = nullptr; // owned by the view
    std::array<QBarSet*, 3> m_shares{};
    QBarCategoryAxis* m_tests = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT BarGraph* korilo_create_bar_graph(QWidget* parent)
{
    return new ChartBarGraph(parent);
}
