#include "common/FakeWindowSystem.h"

namespace {

QString Id(WindowId window)
{
    return QStringLiteral("0x") + QString::number(window, 16);
}

QString RectText(const QRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

WindowId FakeWindowSystem::AddWindow(const Window& window)
{
    const WindowId id = m_nextId++;
    m_windows.insert(id, window);
    return id;
}

void FakeWindowSystem::ScriptStart(qint64 pid, int error)
{
    m_starts.append({pid, error});
}

QStringList FakeWindowSystem::TakeCalls()
{
    return std::exchange(m_calls, {});
}

const FakeWindowSystem::Window* FakeWindowSystem::Listed(WindowId window) const
{
    const auto found = m_windows.constFind(window);
    if (found == m_windows.constEnd() || m_polls < found->appearsAfterPolls)
        return nullptr;
    return &*found;
}

bool FakeWindowSystem::Record(const QString& line, bool result)
{
    m_calls.append(line);
    return result;
}

qint64 FakeWindowSystem::StartProgram(const QString& program, const QStringList& arguments,
                                      const QString& workingDir, const StartOptions& options,
                                      int& error)
{
    LastWorkingDir = workingDir;
    LastPrivateBus = options.privateBus;
    LastNativeSession = options.nativeSession;
    m_calls.append(QStringLiteral("StartProgram|") + program + QLatin1Char('|') +
                   arguments.join(QLatin1Char('|')));
    error = 0;
    if (m_starts.isEmpty())
        return m_nextPid++;
    const auto [pid, startError] = m_starts.takeFirst();
    error = startError;
    return startError ? 0 : pid;
}

bool FakeWindowSystem::IsProcessOrDescendant(qint64 pid, qint64 ancestor) const
{
    for (int depth = 0; depth < 64 && pid > 0; ++depth) {
        if (pid == ancestor)
            return true;
        pid = m_parents.value(pid, 0);
    }
    return false;
}

QList<WindowId> FakeWindowSystem::FindWindows(const QString& className, const QString& title)
{
    QList<WindowId> found;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        if (!Listed(it.key()) || it->parent)
            continue;
        const bool classMatches = className.isEmpty() ||
                                  it->className.compare(className, Qt::CaseInsensitive) == 0 ||
                                  it->instanceName.compare(className, Qt::CaseInsensitive) == 0;
        const bool titleMatches =
            title.isEmpty() || it->title.compare(title, Qt::CaseInsensitive) == 0;
        if (classMatches && titleMatches)
            found.append(it.key());
    }
    ++m_polls;
    return found;
}

qint64 FakeWindowSystem::WindowProcess(WindowId window)
{
    const Window* listed = Listed(window);
    return listed ? listed->pid : 0;
}

bool FakeWindowSystem::WindowExists(WindowId window)
{
    return Listed(window) != nullptr;
}

bool FakeWindowSystem::WindowEnabled(WindowId window)
{
    const Window* listed = Listed(window);
    return listed && listed->enabled;
}

bool FakeWindowSystem::WindowMinimized(WindowId window)
{
    const Window* listed = Listed(window);
    return listed && listed->minimized;
}

QString FakeWindowSystem::WindowTitle(WindowId window)
{
    const Window* listed = Listed(window);
    return listed ? listed->title : QString();
}

int FakeWindowSystem::HScrollHeight(WindowId window)
{
    return Listed(window) ? HScroll : 0;
}

int FakeWindowSystem::VScrollWidth(WindowId window)
{
    return Listed(window) ? VScroll : 0;
}

std::optional<QRect> FakeWindowSystem::WindowRect(WindowId window)
{
    const Window* listed = Listed(window);
    return listed ? listed->rect : std::nullopt;
}

FrameMetrics FakeWindowSystem::ChildFrame(WindowId child)
{
    const Window* listed = Listed(child);
    return listed ? listed->frame : FrameMetrics();
}

bool FakeWindowSystem::SetParent(WindowId child, WindowId parent)
{
    const bool done = !FailSetParent && Listed(child) && Listed(parent);
    if (done)
        m_windows[child].parent = parent;
    return Record(QStringLiteral("SetParent|") + Id(child) + QLatin1Char('|') + Id(parent), done);
}

bool FakeWindowSystem::ReleaseWindow(WindowId child)
{
    const bool done = Listed(child) && m_windows[child].parent;
    if (done)
        m_windows[child].parent = 0;
    return Record(QStringLiteral("ReleaseWindow|") + Id(child), done);
}

bool FakeWindowSystem::MoveWindow(WindowId window, const QRect& rect)
{
    const bool done = !FailMove && Listed(window);
    if (done)
        m_windows[window].rect = rect;
    return Record(QStringLiteral("MoveWindow|") + Id(window) + QLatin1Char('|') + RectText(rect),
                  done);
}

bool FakeWindowSystem::ActivateWindow(WindowId window)
{
    const Window* listed = Listed(window);
    const bool done = listed && !FailActivate && ActivationMovesFocus;
    if (done)
        FocusedPid = listed->pid;
    return Record(QStringLiteral("ActivateWindow|") + Id(window), done);
}

bool FakeWindowSystem::AdoptProgram(qint64 pid, const QString& helperName)
{
    return Record(QStringLiteral("AdoptProgram|") + QString::number(pid) + QLatin1Char('|') +
                      helperName,
                  Adopts);
}

bool FakeWindowSystem::EndProgram(qint64 pid)
{
    // Its windows go with it.
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (IsProcessOrDescendant(it->pid, pid))
            it = m_windows.erase(it);
        else
            ++it;
    }
    return Record(QStringLiteral("EndProgram|") + QString::number(pid), true);
}

bool FakeWindowSystem::MinimizeWindow(WindowId window)
{
    const bool done = Listed(window);
    if (done)
        m_windows[window].minimized = true;
    return Record(QStringLiteral("MinimizeWindow|") + Id(window), done);
}

bool FakeWindowSystem::RestoreWindow(WindowId window)
{
    const bool done = Listed(window);
    if (done)
        m_windows[window].minimized = false;
    return Record(QStringLiteral("RestoreWindow|") + Id(window), done);
}

bool FakeWindowSystem::CloseWindow(WindowId window)
{
    const bool done = Listed(window) && m_windows[window].enabled;
    if (done)
        m_windows.remove(window);
    return Record(QStringLiteral("CloseWindow|") + Id(window), done);
}

bool FakeWindowSystem::SendKey(quint32 keysym, int modifiers)
{
    Record(QStringLiteral("SendKey|0x") + QString::number(keysym, 16) + QLatin1Char('|') +
               QString::number(modifiers),
           true);
    const std::pair<quint32, int> stroke{keysym, modifiers};
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (Listed(it.key()) && it->pid == FocusedPid && it->closesOnKeys.contains(stroke))
            it = m_windows.erase(it);
        else
            ++it;
    }
    if (OnKey)
        OnKey(keysym, modifiers);
    if (AfterSendKey)
        AfterSendKey();
    return true;
}

bool FakeWindowSystem::WaitUntilProcessed(WindowId window)
{
    return Record(QStringLiteral("WaitUntilProcessed|") + Id(window), Listed(window));
}
