#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// The small tool window that explains every picture of the course map, one row per picture.
class LegendWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LegendWindow(QWidget* parent = nullptr);

    // Fills the rows for the picture list (0 = view, 1 = edit) and shows the window in front
    // without taking the keyboard away from the map.
    void ShowPictures(int imageMode);

    int ImageMode() const { return m_imageMode; }

private:
    void FillRows(int imageMode);
    void FitWidthToRows();

    QLabel* m_heading;
    QListWidget* m_rows;
    int m_imageMode = -1;
};
