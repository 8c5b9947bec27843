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

// A table or column name that needs no quoting: a letter or underscore, then letters, digits
// and underscores (ASCII only).
bool IsPlainName(const QString& text);

// For "SELECT * FROM <table><rest>" (any case, any white space between the words): the table
// name and the rest of the statement; false for any other statement.
bool SplitSelectAllFrom(const QString& text, QString& table, QString& rest);
