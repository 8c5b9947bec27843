#pragma once

#include "InfoContent.h"

// Shows the information window modally; present() returns once the user has closed it.
class InfoPresenter
{
public:
    virtual ~InfoPresenter() = default;
    virtual void present(const InfoContent& content) = 0;
};
