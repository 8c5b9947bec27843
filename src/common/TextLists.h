#pragma once

#include <QString>

// Delimited text lists ("0,12,3") and 16-bit integer clamps. Delimiters match without letter
// case; fields count from 1.

QString TrimNull(const QString& text);
int CountFields(const QString& text, QChar delim);
QString GetField(const QString& text, QChar delim, int n, bool rest = false);
qint32 GetFieldValue(const QString& text, QChar delim, int n);
qint16 MaxInt16(qint32 a, qint32 b);
qint16 MinInt16(qint32 a, qint32 b);

// The leading number of a text, as the classic Val() reads it: blanks are skipped, a sign,
// digits, a decimal point and an exponent are taken, anything else ends the number.
double LeadingNumber(const QString& text);
