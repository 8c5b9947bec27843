#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QWidget;

// The tool tips of one window's tool buttons. Qt's shared tip window shows the text; this object
// registers the buttons, keeps their texts, switches all their tips on and off together and
// relays the buttons' presses and releases to the tip window, which closes on them.
class ToolTip : public QObject
{
    Q_OBJECT

public:
    ToolTip();
    ~ToolTip() override;

    bool Inited() const { return m_inited; }
    bool Enabled() const { return m_inited && m_enabled; }
    void Enabled(bool enabled);
    // alwaysTip: tips show even while the window is not the active one.
    bool Init(QWidget* parent, std::optional<bool> alwaysTip = std::nullopt,
              std::optional<QString> name = std::nullopt);
    // The text is toolTip when given, else the tool's "tag" property when not empty, else its
    // object name.
    bool AddTool(QWidget* tool, std::optional<QString> toolTip = std::nullopt);
    // Mouse events of a tool as its handlers receive them: button 1 left, 2 right, 4 middle;
    // x and y in twips.
    void MouseMove(QWidget* tool, int button, int shift, int x, int y);
    void MouseDown(QWidget* tool, int button, int shift, int x, int y);
    void MouseUp(QWidget* tool, int button, int shift, int x, int y);

    int ToolCount() const { return int(m_tools.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class MouseKind { Move, Down, Up };
    struct Tool
    {
        QPointer<QWidget> widget;
        QString text;
    };
    Tool* FindTool(const QObject* widget);
    void Relay(MouseKind kind, QWidget* tool, int button, int shift, int x, int y);
    bool ShowsTipOf(const Tool& tool) const;
    void HideOwnTip();
    void ApplyTexts();
    void ForgetTools();

    bool m_inited = false;
    bool m_enabled = false;
    QList<Tool> m_tools;
};
