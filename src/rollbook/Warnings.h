#pragma once

#include <QString>

// Where the directory logic sends the warnings the user must see; the logic goes on once
// warn() returns.
class Warnings
{
public:
    virtual ~Warnings() = default;
    virtual void warn(const QString& text) = 0;
};
