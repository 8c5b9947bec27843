#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <memory>
#include <optional>

class QWidget;

// A help document shown by topic number: either filling a panel of one of our windows or in a
// viewer window of its own. Documents are HTML whatever their file name says; the topic with
// context number N is the element whose id (or <a name>) is N.
class WinHelp : public QObject
{
    Q_OBJECT

public:
    WinHelp();
    ~WinHelp() override;
    WinHelp(const WinHelp&) = delete;
    WinHelp& operator=(const WinHelp&) = delete;

    // Shows the file (loading it when another document is shown) at the topic, when given.
    void SetContext(const QString& file, std::optional<qint32> contextID = std::nullopt);
    // Shows that topic of the help file; 0 shows nothing.
    void ContextID(qint32 contextID);
    // Opens the file inside parent, or in a window of its own when parent is nullptr.
    bool Init(QWidget* parent, const QString& file, std::optional<qint32> contextID = std::nullopt);
    void SizeToParent();
    void Quit();

    // Files the viewer shows itself (HTML under any of our document names).
    static bool IsHelpDocument(const QString& path);

    QString File() const { return m_file; }
    // The viewer while the help is open, else nullptr.
    QTextBrowser* Viewer() const { return m_viewer; }
    // A link of the document: other documents of ours open in the viewer, web and mail links
    // and other kinds of files go to the desktop.
    void FollowLink(const QUrl& link);

private:
    void CreateViewer(QWidget* parent);
    bool Load(const QString& file);
    bool Shows(const QString& file) const;
    void ShowTopic(qint32 contextID);

    QString m_file;
    QPointer<QWidget> m_parent;
    QPointer<QTextBrowser> m_viewer;
    std::unique_ptr<QTextBrowser> m_ownWindow;
};
