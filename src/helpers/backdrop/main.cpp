// KoBkgnd: a calm full-screen backdrop behind the lab applications. Its window class is
// "KoBackDrop"; a close request (the window manager's or korilon's) ends it, and so does the end
// of the program named by --owner, crash or not. A later korilon that finds it up takes it over
// with SIGUSR1: the sender becomes the owner.
#include "common/CommandLine.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Ends the application when the owner process ends. A pidfd becomes readable when the whole
// process has gone, whichever of its threads started us, and needs no parent link (the owner
// may have started us through another program). Where the kernel has no pidfd, the owner is
// looked for four times a second.
class OwnerWatch
{
public:
    // The signal is read through a descriptor; it is blocked before any thread starts, so none
    // of them is ended by it.
    static void BlockOwnerSignal()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGUSR1);
        sigprocmask(SIG_BLOCK, &set, nullptr);
    }

    OwnerWatch()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGUSR1);
        m_signals = std::make_unique<Descriptor>(signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK));
        if (m_signals->Get() >= 0) {
            m_signalNotifier =
                std::make_unique<QSocketNotifier>(m_signals->Get(), QSocketNotifier::Read);
            QObject::connect(m_signalNotifier.get(), &QSocketNotifier::activated,
                             [this] { TakeNewOwner(); });
        }
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (::kill(m_owner, 0) != 0 && errno == ESRCH)
                QCoreApplication::quit();
        });
    }

    // False when the owner has gone already.
    bool Watch(pid_t owner)
    {
        m_owner = owner;
        m_ownerNotifier.reset();
        m_poll.stop();
#ifdef SYS_pidfd_open
        m_pidfd = std::make_unique<Descriptor>(int(::syscall(SYS_pidfd_open, owner, 0)));
        if (m_pidfd->Get() >= 0) {
            m_ownerNotifier =
                std::make_unique<QSocketNotifier>(m_pidfd->Get(), QSocketNotifier::Read);
            QObject::connect(m_ownerNotifier.get(), &QSocketNotifier::activated,
                             [] { QCoreApplication::quit(); });
            return true;
        }
        if (errno == ESRCH)
            return false;
#endif
        if (::kill(owner, 0) != 0 && errno == ESRCH)
            return false;
        m_poll.start(250);
        return true;
    }

private:
    void TakeNewOwner()
    {
        signalfd_siginfo info{};
        while (::read(m_signals->Get(), &info, sizeof info) == ssize_t(sizeof info)) {
            // Only a program of the same user takes the backdrop over.
            if (info.ssi_uid == ::getuid() && info.ssi_pid > 0 && !Watch(pid_t(info.ssi_pid)))
                QCoreApplication::quit();
        }
    }

    pid_t m_owner = 0;
    std::unique_ptr<Descriptor> m_signals;
    std::unique_ptr<QSocketNotifier> m_signalNotifier;
    std::unique_ptr<Descriptor> m_pidfd;
    std::unique_ptr<QSocketNotifier> m_ownerNotifier;
    QTimer m_poll;
};

class Backdrop : public QWidget
{
public:
    Backdrop() { setWindowTitle(QStringLiteral("Korilo Workshop")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(32, 72, 104));
        shade.setColorAt(1, QColor(84, 140, 146));
        painter.fillRect(rect(), shade);
        painter.setPen(QColor(255, 255, 255, 60));
        QFont font = painter.font();
        font.setPointSize(48);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect().adjusted(0, 0, -40, -40), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("Korilo Workshop"));
    }
};

CommandLine::ProgramInfo BackdropInfo()
{
    return {QStringLiteral("KoBkgnd"),
            QStringLiteral("A calm full-screen backdrop behind the Korilo Workshop lab "
                           "applications (window class KoBackDrop); a close request ends it, "
                           "and so does the end of its owner."),
            QString(),
            QStringLiteral("korilon starts it from beside itself, else from ../lib/korilo")};
}

} // namespace

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    const QCommandLineOption ownerOption(
        QStringLiteral("owner"), QStringLiteral("End when the process <pid> ends, crash or not."),
        QStringLiteral("pid"));
    parser.addOption(ownerOption);
    const CommandLine::ProgramInfo info = BackdropInfo();
    if (const std::optional<int> status =
            CommandLine::Parse(parser, info, CommandLine::OwnArguments(argc, argv)))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return CommandLine::Refuse(parser, info, QStringLiteral("no arguments expected"));
    bool ownerOk = true;
    const pid_t owner =
        parser.isSet(ownerOption) ? pid_t(parser.value(ownerOption).toInt(&ownerOk, 10)) : 0;
    if (!ownerOk || (parser.isSet(ownerOption) && owner <= 1))
        return CommandLine::Refuse(parser, info, QStringLiteral("--owner needs a process id"));
    OwnerWatch::BlockOwnerSignal();
    QApplication app(argc, argv);
    OwnerWatch watch;
    if (owner != 0 && !watch.Watch(owner))
        return 0; // the owner ended before the backdrop came up
    // The class half of WM_CLASS, by which korilon finds this window.
    QApplication::setApplicationName(QStringLiteral("KoBackDrop"));
    QGuiApplication::setDesktopFileName(QStringLiteral("KoBackDrop"));
    Backdrop backdrop;
    backdrop.showFullScreen();
    return app.exec();
}
