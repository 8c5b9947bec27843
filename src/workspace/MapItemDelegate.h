#pragma once

#include <QStyledItemDelegate>

// Draws a map node's picture flush with the left edge of the node's row, so that the check box of
// a node at depth d starts exactly at d times the tree's indentation; the text follows the picture.
class MapItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int TextGap = 3;

    // Where the picture of a row drawn in rowRect goes.
    static QRect PictureRect(const QRect& rowRect, const QSize& pictureSize);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
