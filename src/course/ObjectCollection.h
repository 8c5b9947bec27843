#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <algorithm>
#include <iterator>

// A collection of objects it does not own, keyed by text (the decimal ID of course objects) and
// kept in insertion order, with insertion before a given position. Positions count from 1.
// Most collections hold a handful of objects (a task's platforms and files): those are searched
// in order, and only a larger one keeps a hash, which costs over a kilobyte even for one entry.
// Keys and objects share one list: a course holds thousands of small collections.
template <typename T> class ObjectCollection
{
    struct Entry
    {
        QString key;
        T* item;
    };
    using Entries = QList<Entry>;

public:
    static constexpr qsizetype SmallSize = 8;

    // Iterates over the objects in order.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = qsizetype;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        explicit const_iterator(typename Entries::const_iterator at) : m_at(at) {}
        T* operator*() const { return m_at->item; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        typename Entries::const_iterator m_at;
    };

    int Count() const { return int(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    bool Contains(const QString& key) const
    {
        return m_index.isEmpty() ? Find(key) >= 0 : m_index.contains(key);
    }
    T* Item(const QString& key) const
    {
        if (!m_index.isEmpty())
            return m_index.value(key, nullptr);
        const qsizetype at = Find(key);
        return at < 0 ? nullptr : m_entries.at(at).item;
    }
    T* At(int position) const
    {
        return position >= 1 && position <= Count() ? m_entries.at(position - 1).item : nullptr;
    }
    const QString& KeyAt(int position) const { return m_entries.at(position - 1).key; }

    // False when the key is taken already.
    bool Add(const QString& key, T* item) { return Insert(key, item, Count() + 1); }
    bool Insert(const QString& key, T* item, int position)
    {
        if (Contains(key))
            return false;
        const qsizetype at = std::clamp<qsizetype>(position - 1, 0, m_entries.size());
        m_entries.insert(at, Entry{key, item});
        if (!m_index.isEmpty())
            m_index.insert(key, item);
        else if (m_entries.size() > SmallSize)
            BuildIndex();
        return true;
    }
    bool Remove(const QString& key)
    {
        const qsizetype at = Find(key);
        if (at < 0)
            return false;
        m_entries.removeAt(at);
        if (!m_index.isEmpty())
            m_index.remove(key);
        return true;
    }
    void Clear()
    {
        m_entries.clear();
        m_index.clear();
    }

    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }

private:
    qsizetype Find(const QString& key) const
    {
        for (qsizetype n = 0; n < m_entries.size(); ++n) {
            if (m_entries.at(n).key == key)
                return n;
        }
        return -1;
    }
    void BuildIndex()
    {
        m_index.reserve(m_entries.size());
        for (const Entry& entry : m_entries)
            m_index.insert(entry.key, entry.item);
    }

    Entries m_entries;
    QHash<QString, T*> m_index;
};

inline QString KeyOf(qint64 id)
{
    return QString::number(id);
}
