#include "workspace/MapItemDelegate.h"

#include <QApplication>
#include <QPainter>

QRect MapItemDelegate::PictureRect(const QRect& rowRect, const QSize& pictureSize)
{
    const int top = rowRect.top() + (rowRect.height() - pictureSize.height()) / 2;
    return {QPoint(rowRect.left(), top), pictureSize};
}

void MapItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem text = option;
    initStyleOption(&text, index);
    const QIcon icon = text.icon;
    const QSize pictureSize = option.decorationSize;
    // The style draws the text and the selection beside the picture; the picture we place.
    text.icon = QIcon();
    text.features &= ~QStyleOptionViewItem::HasDecoration;
    text.rect.setLeft(option.rect.left() + pictureSize.width() + TextGap);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &text, painter, option.widget);
    const QIcon::Mode mode =
        option.state.testFlag(QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    if (!icon.isNull())
        icon.paint(painter, PictureRect(option.rect, pictureSize), Qt::AlignCenter, mode);
}

QSize MapItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), option.decorationSize.height()));
    return size;
}
