#pragma once

#include <QDialog>
#include <memory>

struct InfoContent;

namespace Ui {
class InfoWindow;
}

// The small information window: two labelled read-only fields and an Ok button.
class InfoWindow : public QDialog
{
    Q_OBJECT

public:
    explicit InfoWindow(QWidget* parent = nullptr);
    ~InfoWindow() override;

    void setContent(const InfoContent& content);

protected:
    void changeEvent(QEvent* event) override;

private:
    void placeRows();

    std::unique_ptr<Ui::InfoWindow> m_ui;
};
