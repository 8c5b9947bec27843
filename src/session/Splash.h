#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The splash window shown while a course starts, and the About box: the course's own picture
// ("splash.bmp" or another image named splash in the course directory) or the built-in one.
class Splash : public QDialog
{
    Q_OBJECT

public:
    Splash(const QString& splashDir, bool aboutMode, QWidget* parent = nullptr);

    // The picture file that replaced the built-in one; empty when none did.
    const QString& PictureFile() const { return m_pictureFile; }

private:
    void PlaceOkButton();

    QLabel* m_image;
    QPushButton* m_ok;
    QString m_pictureFile;
};

// The picture of a course directory: splash.bmp, else splash.png or splash.jpg; empty if none.
QString CourseSplashPicture(const QString& splashDir);
