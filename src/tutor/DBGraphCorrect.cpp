#include "tutor/DBGraphCorrect.h"

#include "common/HelpContexts.h"
#include "common/Services.h"
#include "ui_DBGraphCorrect.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QValueAxis>

namespace {

constexpr int SetUpOK = 1;

const QStringList LevelTabs = {QStringLiteral("Course"), QStringLiteral("Goal"),
                               QStringLiteral("Skill"), QStringLiteral("Task")};

bool DarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

QString TestName(bool preTest)
{
    return preTest ? QStringLiteral("PreTest") : QStringLiteral("PostTest");
}

void ShowRow(const std::array<QLabel*, 6>& labels, const ReportRow& row)
{
    const std::array<int, 6> values = {row.Questions, row.Answered, row.Correct,
                                       row.Incorrect, row.Skipped,  row.Score};
    for (size_t n = 0; n < labels.size(); ++n)
        labels.at(n)->setText(QString::number(values.at(n)));
}

} // namespace

DBGraphCorrect::DBGraphCorrect(CourseObject* object, Student* student, bool tutorMode,
                               QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBGraphCorrect>()), m_report(student),
      m_object(object), m_tutorMode(tutorMode), m_helpContext(HelpContexts::ProgressReport)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    for (const QString& tab : LevelTabs)
        m_ui->ResultTabs->addTab(tab);

    m_chartView = new QChartView(m_ui->GraphArea);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chart = m_chartView->chart();
    m_ui->GraphLayout->addWidget(m_chartView);
    BuildGraph();
    ApplyTheme();

    connect(m_ui->ResultTabs, &QTabBar::currentChanged, this, &DBGraphCorrect::LevelPicked);
    connect(m_ui->ObjList, &QComboBox::currentIndexChanged, this, &DBGraphCorrect::EntryPicked);
    connect(m_ui->PreResults, &QCheckBox::clicked, this, &DBGraphCorrect::PreResultsClicked);
    connect(m_ui->PostResults, &QCheckBox::clicked, this, &DBGraphCorrect::PostResultsClicked);
    connect(m_ui->OK, &QPushButton::clicked, this, &QWidget::close);
}

DBGraphCorrect::~DBGraphCorrect() = default;

bool DBGraphCorrect::LoadForm()
{
    if (m_loaded)
        return true;
    if (!m_report.Open(m_object))
        return false;
    m_loaded = true;
    ShowBoxes();
    ShowLevel();
    appGlobals().DialogResult = SetUpOK;
    return true;
}

void DBGraphCorrect::SetOnClosed(std::function<void(quint64 window)> onClosed)
{
    m_onClosed = std::move(onClosed);
}

bool DBGraphCorrect::event(QEvent* event)
{
    // Coming back to the window shows the counts as they are now; the tutor may have moved on.
    if (event->type() == QEvent::WindowActivate && m_loaded && !m_closed)
        ShowLevel();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        ApplyTheme();
    return QDialog::event(event);
}

// Every way the window closes (OK, the close box, Escape) ends here.
void DBGraphCorrect::done(int result)
{
    if (m_closed) {
        QDialog::done(result);
        return;
    }
    m_closed = true;
    const auto window = static_cast<quint64>(internalWinId());
    const bool requestStep = m_tutorMode && m_loaded;
    auto onClosed = m_onClosed;
    QDialog::done(result);
    // The handler may let this window go, so nothing of it is touched afterwards.
    if (requestStep && onClosed)
        onClosed(window);
}

void DBGraphCorrect::ShowLevel()
{
    {
        const QSignalBlocker quiet(m_ui->ResultTabs);
        m_ui->ResultTabs->setCurrentIndex(m_report.Level() - 1);
    }
    LevelPicked(m_ui->ResultTabs->currentIndex());
}

void DBGraphCorrect::LevelPicked(int tabIndex)
{
    m_report.SelectLevel(tabIndex + 1);
    ShowList();
    ShowValues();
}

void DBGraphCorrect::EntryPicked(int index)
{
    m_report.SelectEntry(index);
    ShowValues();
}

void DBGraphCorrect::ShowList()
{
    // Filling the list is no pick of the student's.
    const QSignalBlocker quiet(m_ui->ObjList);
    m_ui->ObjList->clear();
    m_ui->ObjList->addItems(m_report.Entries());
    m_ui->ObjList->setCurrentIndex(m_report.Selection());
}

void DBGraphCorrect::ShowValues()
{
    ShowRow({m_ui->PreQuestions, m_ui->PreAnswered, m_ui->PreCorrect, m_ui->PreIncorrect,
             m_ui->PreSkipped, m_ui->PreScore},
            m_report.PreTestRow());
    ShowRow({m_ui->Questions, m_ui->Answered, m_ui->Correct, m_ui->Incorrect, m_ui->Skipped,
             m_ui->Score},
            m_report.PostTestRow());
    m_ui->Progress->setValue(m_report.Progress());
    DrawGraph();
}

void DBGraphCorrect::ShowBoxes()
{
    m_ui->PreResults->setChecked(m_report.PreResults());
    m_ui->PostResults->setChecked(m_report.PostResults());
}

void DBGraphCorrect::PreResultsClicked(bool on)
{
    m_report.SetPreResults(on);
    ShowBoxes();
    DrawGraph();
}

void DBGraphCorrect::PostResultsClicked(bool on)
{
    m_report.SetPostResults(on);
    ShowBoxes();
    DrawGraph();
}

void DBGraphCorrect::BuildGraph()
{
    // One bar set per share, one category per test shown; the chart owns them all.
    m_bars = new QBarSeries(m_chart);
    m_shares = {new QBarSet(QStringLiteral("Correct and sure")),
                new QBarSet(QStringLiteral("Correct but unsure")),
                new QBarSet(QStringLiteral("Correct"))};
    for (QBarSet* share : m_shares)
        m_bars->append(share);
    m_chart->addSeries(m_bars);

    m_tests = new QBarCategoryAxis(m_chart);
    m_chart->addAxis(m_tests, Qt::AlignBottom);
    m_bars->attachAxis(m_tests);
    auto* percent = new QValueAxis(m_chart);
    percent->setRange(0, 100);
    percent->setTickCount(6);
    percent->setLabelFormat(QStringLiteral("%d%"));
    m_chart->addAxis(percent, Qt::AlignLeft);
    m_bars->attachAxis(percent);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
}

void DBGraphCorrect::DrawGraph()
{
    for (QBarSet* share : m_shares)
        share->remove(0, share->count());
    QStringList tests;
    for (const bool preTest : m_report.GraphTests())
        tests << TestName(preTest);
    const QList<ReportShares> rows = m_report.GraphRows();
    for (const ReportShares& row : rows) {
        m_shares.at(0)->append(row.Sure);
        m_shares.at(1)->append(row.UnsureCorrect);
        m_shares.at(2)->append(row.Correct);
    }
    m_tests->setCategories(tests);
    m_chart->setTitle(m_report.GraphTitle());
}

void DBGraphCorrect::ApplyTheme()
{
    if (!m_chart)
        return;
    const QChart::ChartTheme theme =
        DarkPalette(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    if (m_chart->theme() == theme)
        return;
    m_chart->setTheme(theme);
}
