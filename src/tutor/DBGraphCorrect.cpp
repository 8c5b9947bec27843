#include "tutor/DBGraphCorrect.h"

#include "common/HelpContexts.h"
#include "common/ProgramModule.h"
#include "common/Services.h"
#include "tutor/BarGraph.h"
#include "ui_DBGraphCorrect.h"

#include <QAccessible>
#include <QEvent>

namespace {

constexpr int SetUpOK = 1;

const QStringList LevelTabs = {QStringLiteral("Course"), QStringLiteral("Goal"),
                               QStringLiteral("Skill"), QStringLiteral("Task")};

bool DarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

QString FigureName(const QString& row, const QString& column, const QString& figure)
{
    return row + QStringLiteral(", ") + column + QStringLiteral(": ") + figure;
}

QString TestName(bool preTest)
{
    return preTest ? QStringLiteral("PreTest") : QStringLiteral("PostTest");
}

const std::array<QString, 6> ColumnHeadings = {
    QStringLiteral("Questions"), QStringLiteral("Answered"), QStringLiteral("Correct"),
    QStringLiteral("Incorrect"), QStringLiteral("Skipped"),  QStringLiteral("Score")};

// Each figure is read with its row and its column ("PostTest, Correct: 2"), and Tab reaches it,
// so a screen reader need not guess which heading a bare number stands under.
void ShowRow(const std::array<QLabel*, 6>& labels, const QString& rowTitle, const ReportRow& row)
{
    const std::array<int, 6> values = {row.Questions, row.Answered, row.Correct,
                                       row.Incorrect, row.Skipped,  row.Score};
    for (size_t n = 0; n < labels.size(); ++n) {
        const QString figure = QString::number(values.at(n));
        labels.at(n)->setText(figure);
        labels.at(n)->setAccessibleName(FigureName(rowTitle, ColumnHeadings.at(n), figure));
        labels.at(n)->setFocusPolicy(Qt::TabFocus);
        QAccessibleEvent changed(labels.at(n), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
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

    LoadGraph();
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
            TestName(true), m_report.PreTestRow());
    ShowRow({m_ui->Questions, m_ui->Answered, m_ui->Correct, m_ui->Incorrect, m_ui->Skipped,
             m_ui->Score},
            TestName(false), m_report.PostTestRow());
    m_ui->Progress->setValue(m_report.Progress());
    m_ui->LabsChecked->setText(QString::number(m_report.LabsChecked()));
    m_ui->LabsPassed->setText(QString::number(m_report.LabsPassed()));
    m_ui->Progress->setAccessibleName(
        FigureName(QStringLiteral("Progress"), QStringLiteral("tasks done"),
                   QString::number(m_report.Progress()) + QLatin1Char('%')));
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

void DBGraphCorrect::LoadGraph()
{
    QString error;
    const auto create = reinterpret_cast<BarGraphFactory>(
        ResolveModuleFunction(QString::fromLatin1(GraphModule), GraphFactory, error));
    if (create) {
        m_graph.reset(create(m_ui->GraphArea));
        m_ui->GraphLayout->addWidget(m_graph->View());
        return;
    }
    // The figures stay readable without the picture.
    auto* reason =
        new QLabel(QStringLiteral("The graph cannot be shown: ") + error, m_ui->GraphArea);
    reason->setObjectName(QStringLiteral("GraphUnavailable"));
    reason->setWordWrap(true);
    reason->setAlignment(Qt::AlignCenter);
    m_ui->GraphLayout->addWidget(reason);
}

void DBGraphCorrect::DrawGraph()
{
    if (!m_graph)
        return;
    QStringList tests;
    for (const bool preTest : m_report.GraphTests())
        tests << TestName(preTest);
    QList<BarGraph::Shares> shares;
    for (const ReportShares& row : m_report.GraphRows())
        shares.append({double(row.Sure), double(row.UnsureCorrect), double(row.Correct)});
    m_graph->Draw(m_report.GraphTitle(), tests, shares);
    DescribeGraph(tests);
}

// A screen reader cannot read bars: the graph's name says what it shows, figure by figure.
void DBGraphCorrect::DescribeGraph(const QStringList& tests)
{
    QStringList rows;
    const QList<ReportShares> shares = m_report.GraphRows();
    for (qsizetype n = 0; n < shares.size() && n < tests.size(); ++n) {
        const ReportShares& row = shares.at(n);
        rows << tests.at(n) + QStringLiteral(": correct and sure %1%, correct but unsure %2%, "
                                             "correct %3%")
                                  .arg(row.Sure)
                                  .arg(row.UnsureCorrect)
                                  .arg(row.Correct);
    }
    const QString title =
        m_report.GraphTitle().isEmpty() ? QStringLiteral("Answers graph") : m_report.GraphTitle();
    QWidget* view = m_graph->View();
    view->setAccessibleName(title);
    view->setAccessibleDescription(rows.join(QStringLiteral("; ")));
    for (QWidget* part : view->findChildren<QWidget*>()) {
        part->setAccessibleName(title);
        part->setAccessibleDescription(view->accessibleDescription());
    }
}

void DBGraphCorrect::ApplyTheme()
{
    if (m_graph)
        m_graph->SetDark(DarkPalette(palette()));
}
