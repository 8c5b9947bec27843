#include "common/ProgressBox.h"

#include <algorithm>

void ProgressBox::Open(const QString& caption)
{
    m_caption = caption.isEmpty() ? QStringLiteral("Progress") : caption;
    m_text.clear();
    m_percent = 0;
    m_visible = true;
}

void ProgressBox::Step(const QString& text, int percent)
{
    if (!m_visible)
        return;
    m_text = text;
    m_percent = std::min(100, std::max(m_percent, percent));
}

void ProgressBox::Finish(const QString& text)
{
    if (!m_visible)
        return;
    m_text = text;
    m_percent = 100;
}

void ProgressBox::Close()
{
    m_visible = false;
}
