#pragma once

#include <QString>
#include <QVariantList>

// A statement with its values. Values always travel as bound parameters ("?"), never inside the
// text. A bare table name opens the table itself.
struct Sql
{
    Sql(const QString& text) : text(text) {}
    Sql(const char* text) : text(QString::fromLatin1(text)) {}
    Sql(QString text, QVariantList values) : text(std::move(text)), values(std::move(values)) {}

    QString text;
    QVariantList values;
};
