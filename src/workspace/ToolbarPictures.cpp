#include "workspace/ToolbarPictures.h"

#include "workspace/SvgPicture.h"

#include <QPixmap>

namespace {

QPixmap ToolbarPixmap(const QString& file, int pixels)
{
    return QPixmap::fromImage(
        RenderSvg(QStringLiteral(":/korilo/Toolbar/") + file, QSize(pixels, pixels)));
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

} // namespace

QIcon ToolbarPictures::Icon(const QString& tag, int pixels)
{
    const QString file = FileOfTag(tag);
    if (file.isEmpty())
        return {};
    QIcon icon(ToolbarPixmap(file, pixels));
    if (file == QLatin1String("MarkAsDone.svg"))
        icon.addPixmap(ToolbarPixmap(QStringLiteral("MarkAsDoneDisabled.svg"), pixels),
                       QIcon::Disabled);
    return icon;
}

QIcon ToolbarPictures::MarkAsDone(bool enabled, int pixels)
{
    return QIcon(ToolbarPixmap(enabled ? QStringLiteral("MarkAsDone.svg")
                                       : QStringLiteral("MarkAsDoneDisabled.svg"),
                               pixels));
}
