#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>

// The two picture lists every course map shares: 14 view pictures (the object's completion state)
// and 38 edit pictures (a three-state check box in the first 13 pixels, then the view picture).
// Indexes count from 1, as the map's picture numbers do.
class MapPictures
{
public:
    static constexpr int ViewWidth = 26;
    static constexpr int EditWidth = 39;
    static constexpr int CheckBoxWidth = 13;
    static constexpr int Height = 18;
    static constexpr QRgb CheckBoxBorder = 0xff3c3c3c;

    // Drawn on first use.
    static const MapPictures& Shared();
    static QSize SizeOf(int imageMode);

    int Count(int imageMode) const;
    QSize Size(int imageMode) const;
    // A null image for an index outside the list.
    QImage Picture(int imageMode, int index) const;
    // The list as icons: element i is picture i + 1.
    QList<QIcon> Icons(int imageMode) const;

private:
    MapPictures();
    void LoadViewPictures();
    void ComposeEditPictures();
    const QList<QImage>& List(int imageMode) const;

    QList<QImage> m_view;
    QList<QImage> m_edit;
};
