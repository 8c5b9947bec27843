#include "workspace/MapPictures.h"

#include "workspace/MapImages.h"
#include "workspace/SvgPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The view pictures in list order.
const char* const ViewPictureNames[] = {"CourseNotDone", "CoursePassed", "CourseBelowPassing", //
                                        "GoalNotDone",   "GoalPassed",   "GoalBelowPassing",   //
                                        "SkillNotDone",  "SkillPassed",  "SkillBelowPassing",  //
                                        "TaskNotDone",   "TaskPassed",   "TaskBelowPassing",
                                        "TaskSkipped", //
                                        "Workbook"};

enum class CheckBox { None, Unmarked, Marked, Partly };

QImage MapSvg(const char* name)
{
    return RenderSvg(QStringLiteral(":/korilo/Map/") + QLatin1String(name) + QStringLiteral(".svg"),
                     QSize(MapPictures::ViewWidth, MapPictures::Height));
}

void DrawCheckBox(QPainter& painter, CheckBox state)
{
    if (state == CheckBox::None)
        return;
    const int side = MapPictures::CheckBoxWidth;
    const int top = (MapPictures::Height - side) / 2;
    // Square edges, no smoothing: the box's left edge is where clicks on it begin.
    painter.fillRect(0, top, side, side, QColor::fromRgba(MapPictures::CheckBoxBorder));
    painter.fillRect(1, top + 1, side - 2, side - 2, Qt::white);
    if (state == CheckBox::Partly) {
        painter.fillRect(3, top + 3, side - 6, side - 6, QColor(0x80, 0x80, 0x80));
        return;
    }
    if (state == CheckBox::Marked) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tick;
        tick.moveTo(3, top + 6.5);
        tick.lineTo(5.5, top + 9);
        tick.lineTo(10, top + 3.5);
        painter.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    }
}

QImage EditPicture(CheckBox state, const QImage& view)
{
    const qreal ratio = view.isNull() ? 1.0 : view.devicePixelRatio();
    QImage image(QSize(MapPictures::EditWidth, MapPictures::Height) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawCheckBox(painter, state);
    painter.drawImage(QPointF(MapPictures::CheckBoxWidth, 0), view);
    return image;
}

} // namespace

const MapPictures& MapPictures::Shared()
{
    static const MapPictures pictures;
    return pictures;
}

MapPictures::MapPictures()
{
    LoadViewPictures();
    ComposeEditPictures();
}

void MapPictures::LoadViewPictures()
{
    for (const char* name : ViewPictureNames)
        m_view.append(MapSvg(name));
}

void MapPictures::ComposeEditPictures()
{
    const CheckBox states[] = {CheckBox::Unmarked, CheckBox::Marked, CheckBox::Partly};
    // Course, goal and skill: three check-box states of three completion states each.
    for (int type = 0; type < 3; ++type) {
        for (CheckBox state : states) {
            for (int s = 0; s < 3; ++s)
                m_edit.append(EditPicture(state, m_view.at(type * 3 + s)));
        }
    }
    // Tasks take only unmarked and marked, with four completion states.
    for (CheckBox state : {CheckBox::Unmarked, CheckBox::Marked}) {
        for (int s = 0; s < 4; ++s)
            m_edit.append(EditPicture(state, m_view.at(9 + s)));
    }
    // Workbooks cannot be marked: no check box in front of them.
    m_edit.append(EditPicture(CheckBox::None, m_view.at(13)));
    const QImage labfile = MapSvg("Labfile");
    m_edit.append(EditPicture(CheckBox::Unmarked, labfile));
    m_edit.append(EditPicture(CheckBox::Marked, labfile));
}

const QList<QImage>& MapPictures::List(int imageMode) const
{
    return imageMode == MapMode::Edit ? m_edit : m_view;
}

int MapPictures::Count(int imageMode) const
{
    return int(List(imageMode).size());
}

QSize MapPictures::Size(int imageMode) const
{
    return SizeOf(imageMode);
}

QSize MapPictures::SizeOf(int imageMode)
{
    return {imageMode == MapMode::Edit ? EditWidth : ViewWidth, Height};
}

QImage MapPictures::Picture(int imageMode, int index) const
{
    const QList<QImage>& list = List(imageMode);
    return index >= 1 && index <= list.size() ? list.at(index - 1) : QImage();
}

QList<QIcon> MapPictures::Icons(int imageMode) const
{
    QList<QIcon> icons;
    for (const QImage& image : List(imageMode))
        icons.append(QIcon(QPixmap::fromImage(image)));
    return icons;
}
