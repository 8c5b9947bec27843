#include "workspace/WinHelp.h"

#include "common/ErrorLog.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>

namespace {

const QSize OwnWindowSize(640, 480);

QUrl DocumentUrl(const QString& file)
{
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
}

QUrl WithoutFragment(QUrl url)
{
    url.setFragment(QString());
    return url;
}

bool Readable(const QString& file)
{
    QFile document(file);
    return QFileInfo(file).isFile() && document.open(QIODevice::ReadOnly);
}

bool IsDesktopLink(const QUrl& url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("mailto")};
    return schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

} // namespace

bool WinHelp::IsHelpDocument(const QString& path)
{
    static const QStringList suffixes = {QStringLiteral("htm"), QStringLiteral("html"),
                                         QStringLiteral("xhtml"), QStringLiteral("hlp")};
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

WinHelp::WinHelp() = default;

WinHelp::~WinHelp()
{
    Quit();
}

void WinHelp::SetContext(const QString& file, std::optional<qint32> contextID)
{
    if (!m_viewer) {
        DebugMessage(QStringLiteral("Win help has not been launched."));
        return;
    }
    if (!file.isEmpty() && !Shows(file)) {
        if (!Load(file))
            return;
    }
    if (!file.isEmpty())
        m_file = file;
    if (contextID)
        ShowTopic(*contextID);
    if (m_ownWindow) {
        m_ownWindow->show();
        m_ownWindow->raise();
    }
}

void WinHelp::ContextID(qint32 contextID)
{
    if (contextID != 0 && m_viewer)
        ShowTopic(contextID);
}

bool WinHelp::Init(QWidget* parent, const QString& file, std::optional<qint32> contextID)
{
    Quit();
    m_file = file;
    if (!Readable(file)) {
        DebugMessage(QStringLiteral("Cannot open the help file ") + file);
        return false;
    }
    CreateViewer(parent);
    if (!Load(file)) {
        Quit();
        return false;
    }
    m_viewer->show();
    if (contextID)
        SetContext(file, contextID);
    return true;
}

void WinHelp::SizeToParent()
{
    if (m_viewer && m_parent)
        m_viewer->setGeometry(m_parent->rect());
}

void WinHelp::Quit()
{
    if (m_ownWindow)
        m_ownWindow.reset();
    else
        delete m_viewer.data(); // a child of the panel it fills
    m_viewer = nullptr;
    m_parent = nullptr;
}

void WinHelp::FollowLink(const QUrl& link)
{
    if (!m_viewer)
        return;
    const QUrl target = m_viewer->source().resolved(link);
    if (!target.isLocalFile()) {
        // Anything but web and mail links (scripts, unknown schemes) is left alone.
        if (IsDesktopLink(target))
            QDesktopServices::openUrl(target);
        return;
    }
    const QString path = target.toLocalFile();
    if (!IsHelpDocument(path)) {
        QDesktopServices::openUrl(target);
        return;
    }
    if (WithoutFragment(target) != WithoutFragment(m_viewer->source()) && !Load(path))
        return;
    if (!target.fragment().isEmpty())
        m_viewer->scrollToAnchor(target.fragment());
}

void WinHelp::CreateViewer(QWidget* parent)
{
    if (parent) {
        m_viewer = new QTextBrowser(parent);
        m_parent = parent;
        SizeToParent();
    } else {
        m_ownWindow = std::make_unique<QTextBrowser>();
        m_viewer = m_ownWindow.get();
        m_viewer->resize(OwnWindowSize);
        connect(m_viewer, &QTextBrowser::sourceChanged, m_viewer, [viewer = m_viewer.data()] {
            const QString title = viewer->documentTitle();
            viewer->setWindowTitle(title.isEmpty() ? viewer->source().fileName() : title);
        });
    }
    // Read by the document's title, or its file's name, once it is loaded.
    m_viewer->setAccessibleName(QStringLiteral("Help"));
    connect(m_viewer, &QTextBrowser::sourceChanged, m_viewer, [viewer = m_viewer.data()] {
        const QString title = viewer->documentTitle();
        const QString file = viewer->source().fileName();
        viewer->setAccessibleName(!title.isEmpty()  ? title
                                  : !file.isEmpty() ? file
                                                    : QStringLiteral("Help"));
    });
    // Links are ours to follow: the viewer never leaves for the web by itself.
    m_viewer->setOpenLinks(false);
    m_viewer->setOpenExternalLinks(false);
    connect(m_viewer, &QTextBrowser::anchorClicked, this, &WinHelp::FollowLink);
}

bool WinHelp::Load(const QString& file)
{
    if (!Readable(file)) {
        DebugMessage(QStringLiteral("Cannot open the help file ") + file);
        return false;
    }
    // Relative links and pictures then resolve against the document's own directory.
    m_viewer->setSource(DocumentUrl(file), QTextDocument::HtmlResource);
    return true;
}

bool WinHelp::Shows(const QString& file) const
{
    return m_viewer && WithoutFragment(m_viewer->source()) == DocumentUrl(file);
}

void WinHelp::ShowTopic(qint32 contextID)
{
    // Topics belong to the help file, even when a link has led the viewer elsewhere.
    if (!m_file.isEmpty() && !Shows(m_file) && !Load(m_file))
        return;
    m_viewer->scrollToAnchor(QString::number(contextID));
}
