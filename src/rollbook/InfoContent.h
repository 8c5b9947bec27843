#pragma once

#include <QString>

// What the information window shows in one showing.
struct InfoContent
{
    QString caption;
    QString firstLabel;
    QString firstText;
    QString secondLabel;
    QString secondText;

    bool operator==(const InfoContent&) const = default;
};
