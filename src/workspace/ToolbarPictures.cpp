#include "workspace/ToolbarPictures.h"

#include "common/RawImage.h"
#include "workspace/SvgPicture.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <functional>

namespace {

// A picture drawn when the program was built, if one was drawn at this size and ratio.
QImage DrawnAtBuild(const QString& file, int pixels)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (pixels != KORILO_TOOL_ICON_PIXELS || ratio != 1.0)
        return {};
    QString raw = QStringLiteral(":/korilo/Toolbar/") + file;
    raw.replace(QStringLiteral(".svg"), QStringLiteral(".raw"));
    return RawImage(raw, QImage::Format_ARGB32_Premultiplied);
}

QPixmap ToolbarPixmap(const QString& file, int pixels)
{
    QImage picture = DrawnAtBuild(file, pixels);
    if (picture.isNull())
        picture = RenderSvg(QStringLiteral(":/korilo/Toolbar/") + file, QSize(pixels, pixels));
    return QPixmap::fromImage(std::move(picture));
}

QString FileOfTag(const QString& tag)
{
    static const QStringList tags = {
        QStringLiteral("Workshop Menu"), QStringLiteral("Start Tutor"),
        QStringLiteral("Mark As Done"),  QStringLiteral("Mark As Skipped"),
        QStringLiteral("Stop Tutor"),    QStringLiteral("Symbol Legend"),
        QStringLiteral("Info Window")};
    for (const QString& known : tags) {
        if (known.compare(tag, Qt::CaseInsensitive) == 0)
            return QString(known).remove(QLatin1Char(' ')) + QStringLiteral(".svg");
    }
    return {};
}

// An icon whose pictures are drawn when it is first painted, not when the bar is built: the
// bar exists before the splash shows, and drawing every picture then delays the splash.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(std::function<QIcon()> draw, int pixels)
        : m_draw(std::move(draw)), m_pixels(pixels)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Drawn().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size.boundedTo(QSize(m_pixels, m_pixels));
    }

    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Drawn()
    {
        if (m_icon.isNull())
            m_icon = m_draw();
        return m_icon;
    }

    std::function<QIcon()> m_draw;
    int m_pixels;
    QIcon m_icon;
};

} // namespace

QIcon ToolbarPictures::Icon(const QString& tag, int pixels)
{
    const QString file = FileOfTag(tag);
    if (file.isEmpty())
        return {};
    const auto draw = [file, pixels] {
        QIcon icon(ToolbarPixmap(file, pixels));
        if (file == QLatin1String("MarkAsDone.svg"))
            icon.addPixmap(ToolbarPixmap(QStringLiteral("MarkAsDoneDisabled.svg"), pixels),
                           QIcon::Disabled);
        return icon;
    };
    return QIcon(new DeferredIconEngine(draw, pixels)); // the icon owns its engine
}

QIcon ToolbarPictures::MarkAsDone(bool enabled, int pixels)
{
    const QString file =
        enabled ? QStringLiteral("MarkAsDone.svg") : QStringLiteral("MarkAsDoneDisabled.svg");
    return QIcon(new DeferredIconEngine(
        [file, pixels] { return QIcon(ToolbarPixmap(file, pixels)); }, pixels));
}
