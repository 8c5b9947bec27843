#pragma once

#include <QWidget>

// The product picture of the directory window, drawn to fill whatever size it is given, and
// clickable for the product information; Space or Enter press it as a click does.
class ProductPicture : public QWidget
{
    Q_OBJECT

public:
    explicit ProductPicture(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void drawBackground(QPainter& painter) const;
    void drawBook(QPainter& painter, const QRectF& area) const;
    void drawTitle(QPainter& painter, const QRectF& area) const;
};
