#include "course/ObjectCollection.h"

#include <QTest>
#include <array>

// The keyed, ordered collection of course objects, below and above the size at which it starts
// keeping a hash: lookups, order, refused duplicates and removal must not tell the two apart.
class TestObjectCollection : public QObject
{
    Q_OBJECT

private slots:
    void lookupsAtEverySize_data();
    void lookupsAtEverySize();
};

void TestObjectCollection::lookupsAtEverySize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {1, 8, 9, 30})
        QTest::newRow(QByteArray::number(size)) << size;
}

void TestObjectCollection::lookupsAtEverySize()
{
    QFETCH(int, size);
    std::array<int, 40> objects{};
    ObjectCollection<int> collection;
    // Each new object goes to the front, so positions shift as the collection grows.
    for (int n = 0; n < size; ++n)
        QVERIFY(collection.Insert(KeyOf(n), &objects[n], 1));
    QVERIFY(!collection.Add(KeyOf(0), &objects[39]));
    QCOMPARE(collection.Count(), size);
    for (int n = 0; n < size; ++n) {
        QCOMPARE(collection.Item(KeyOf(n)), &objects[n]);
        QCOMPARE(collection.At(size - n), &objects[n]);
    }
    QVERIFY(!collection.Contains(KeyOf(size)));
    QCOMPARE(collection.Item(KeyOf(size)), nullptr);
    QVERIFY(collection.Remove(KeyOf(0)));
    QVERIFY(!collection.Contains(KeyOf(0)));
    QVERIFY(!collection.Remove(KeyOf(0)));
    QVERIFY(collection.Add(KeyOf(0), &objects[39]));
    QCOMPARE(collection.Item(KeyOf(0)), &objects[39]);
    QCOMPARE(collection.At(collection.Count()), &objects[39]);
    collection.Clear();
    QVERIFY(collection.IsEmpty());
    QVERIFY(!collection.Contains(KeyOf(1)));
}

QTEST_MAIN(TestObjectCollection)
#include "tst_ObjectCollection.moc"
