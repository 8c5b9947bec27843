#include "platforms/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct XFreeDeleter
{
    void operator()(void* data) const
    {
        if (data)
            XFree(data);
    }
};
template <typename T> using XPtr = std::unique_ptr<T, XFreeDeleter>;

} // namespace

std::unique_ptr<X11Connection> X11Connection::Open(const QByteArray& displayName)
{
    _XDisplay* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return nullptr;
    return std::unique_ptr<X11Connection>(new X11Connection(display));
}

X11Connection::X11Connection(_XDisplay* display)
    : m_display(display), m_screen(DefaultScreen(display)), m_root(RootWindow(display, m_screen))
{
}

X11Connection::~X11Connection()
{
    XCloseDisplay(m_display);
}

X11Connection::XId X11Connection::Atom(const char* name)
{
    const QByteArray key(name);
    const auto found = m_atoms.constFind(key);
    if (found != m_atoms.constEnd())
        return *found;
    const XId atom = XInternAtom(m_display, name, False);
    m_atoms.insert(key, atom);
    return atom;
}

std::vector<unsigned long> X11Connection::Longs(XId window, XId property, XId type)
{
    ::Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(m_display, window, property, 0, 65536, False, type,
                                          &actualType, &format, &count, &remaining, &raw);
    const XPtr<unsigned char> data(raw);
    if (status != Success || actualType != type || format != 32 || !data)
        return {};
    // Xlib hands format-32 items back as longs, whatever their size on the wire.
    const auto* items = reinterpret_cast<const unsigned long*>(data.get());
    return std::vector<unsigned long>(items, items + count);
}

std::optional<std::pair<QByteArray, X11Connection::XId>> X11Connection::Bytes(XId window,
                                                                              XId property)
{
    ::Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    const int status =
        XGetWindowProperty(m_display, window, property, 0, 65536, False, AnyPropertyType,
                           &actualType, &format, &count, &remaining, &raw);
    const XPtr<unsigned char> data(raw);
    if (status != Success || actualType == None || format != 8 || !data)
        return std::nullopt;
    return std::pair(QByteArray(reinterpret_cast<const char*>(data.get()), qsizetype(count)),
                     XId(actualType));
}

QList<X11Connection::XId> X11Connection::Children(XId window)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* raw = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &raw, &count))
        return {};
    const XPtr<::Window> children(raw);
    QList<XId> list;
    for (unsigned int i = 0; i < count; ++i)
        list.append(children.get()[i]);
    return list;
}

X11Connection::XId X11Connection::Parent(XId window)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* raw = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &raw, &count))
        return 0;
    const XPtr<::Window> children(raw);
    return parent;
}
