#pragma once

#include <QString>

class CourseObject;

// What the tutor needs of the application bar. The bar implements it; tests use a fake that
// records the calls.
class TutorBar
{
public:
    virtual ~TutorBar() = default;
    virtual void SetTutorMode(bool on) = 0;
    virtual void SetTopMost(bool on) = 0;
    // Shows the lab's document beside the lab and enables "Mark As Done"; false when it cannot.
    virtual bool ShowLab(const QString& file) = 0;
    virtual void HideLab() = 0;
    virtual void ShowMapItem(CourseObject* object) = 0;
    virtual void UpdateMapIcon(CourseObject* object) = 0;
    virtual void SetTitle(const QString& title) = 0;
};
