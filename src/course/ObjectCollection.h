#pragma once

#include <QHash>
#include <QList>
#include <QString>

// A collection of objects it does not own, keyed by text (the decimal ID of course objects) and
// kept in insertion order, with insertion before a given position. Positions count from 1.
// Most collections hold a handful of objects (a task's platforms and files): those are searched
// in order, and only a larger one keeps a hash, which costs over a kilobyte even for one entry.
template <typename T> class ObjectCollection
{
public:
    static constexpr qsizetype SmallSize = 8;

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    bool Contains(const QString& key) const
    {
        return m_index.isEmpty() ? m_keys.contains(key) : m_index.contains(key);
    }
    T* Item(const QString& key) const
    {
        if (!m_index.isEmpty())
            return m_index.value(key, nullptr);
        const qsizetype at = m_keys.indexOf(key);
        return at < 0 ? nullptr : m_items.at(at);
    }
    T* At(int position) const
    {
        return position >= 1 && position <= Count() ? m_items.at(position - 1) : nullptr;
    }
    const QString& KeyAt(int position) const { return m_keys.at(position - 1); }

    // False when the key is taken already.
    bool Add(const QString& key, T* item) { return Insert(key, item, Count() + 1); }
    bool Insert(const QString& key, T* item, int position)
    {
        if (Contains(key))
            return false;
        const qsizetype at = std::clamp<qsizetype>(position - 1, 0, m_items.size());
        m_items.insert(at, item);
        m_keys.insert(at, key);
        if (!m_index.isEmpty())
            m_index.insert(key, item);
        else if (m_items.size() > SmallSize)
            BuildIndex();
        return true;
    }
    bool Remove(const QString& key)
    {
        const qsizetype at = m_keys.indexOf(key);
        if (at < 0)
            return false;
        m_items.removeAt(at);
        m_keys.removeAt(at);
        if (!m_index.isEmpty())
            m_index.remove(key);
        return true;
    }
    void Clear()
    {
        m_items.clear();
        m_keys.clear();
        m_index.clear();
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void BuildIndex()
    {
        m_index.reserve(m_items.size());
        for (qsizetype n = 0; n < m_items.size(); ++n)
            m_index.insert(m_keys.at(n), m_items.at(n));
    }

    QList<T*> m_items;
    QList<QString> m_keys;
    QHash<QString, T*> m_index;
};

inline QString KeyOf(qint64 id)
{
    return QString::number(id);
}
