#pragma once

#include <QString>

// Where the main program keeps its registry file; both programs must resolve the same path.
class RegistryLocation
{
public:
    static QString filePath();
};
