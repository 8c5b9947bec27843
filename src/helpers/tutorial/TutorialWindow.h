#pragma once

#include "TutorialContent.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TutorialWindow;
}

// One tutorial, a page at a time: heading, picture and text, turned with Next and Back.
class TutorialWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TutorialWindow(TutorialContent content, QWidget* parent = nullptr);
    ~TutorialWindow() override;

    int CurrentPage() const { return m_page; }
    int PageCount() const { return int(m_content.pages.size()); }
    void ShowPage(int index);

private:
    std::unique_ptr<Ui::TutorialWindow> m_ui;
    TutorialContent m_content;
    int m_page = 0;
};
