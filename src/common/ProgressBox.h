#pragma once

#include <QString>

// The progress box as the program sees it, apart from its window: the caption, the step text,
// the bar's percentage and whether the box is up. The bar only ever moves forward.
class ProgressBox
{
public:
    void Open(const QString& caption);
    void Step(const QString& text, int percent);
    // The last text with the bar full, for the moment the box is held before it goes.
    void Finish(const QString& text);
    void Close();

    const QString& Caption() const { return m_caption; }
    const QString& Text() const { return m_text; }
    int Percent() const { return m_percent; }
    bool Visible() const { return m_visible; }

private:
    QString m_caption;
    QString m_text;
    int m_percent = 0;
    bool m_visible = false;
};
