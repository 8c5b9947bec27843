#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

struct _XDisplay; // Xlib's Display, kept out of headers: its macros clash with Qt's names

// Our own connection to the X server, closed when the object goes, with the property and tree
// queries the window system is built from. Every query gives a neutral result for a window that
// has gone; callers run them inside an X11ErrorTrap.
class X11Connection
{
public:
    using XId = unsigned long; // a Window or an Atom

    // Gives null when the display cannot be opened.
    static std::unique_ptr<X11Connection> Open(const QByteArray& displayName = QByteArray());
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    _XDisplay* Display() const { return m_display; }
    int Screen() const { return m_screen; }
    XId Root() const { return m_root; }
    XId Atom(const char* name);

    // A property of format 32 (windows, atoms, cardinals); empty when absent or of another type.
    std::vector<unsigned long> Longs(XId window, XId property, XId type);
    // A property of format 8 of any type, with the type it has.
    std::optional<std::pair<QByteArray, XId>> Bytes(XId window, XId property);
    QList<XId> Children(XId window);
    XId Parent(XId window); // 0 when it has gone

private:
    X11Connection(_XDisplay* display);

    _XDisplay* m_display;
    int m_screen;
    XId m_root;
    QHash<QByteArray, XId> m_atoms;
};
