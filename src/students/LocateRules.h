#pragma once

#include <QString>

// What the "Locate File" window says and offers, kept apart from the window so it can be checked
// without one.

// The prompt above the location box. cdMount is the mount point when the proposed location lies
// on a CD or DVD, else empty; courseName is the course in use, if any.
QString LocatePrompt(const QString& description, const QString& cdMount, const QString& courseName);

// The file-type filter offered by "Browse...", in the "desc|pattern|desc|pattern" form.
QString LocateBrowseFilter(const QString& fileName);

// The mount point of the optical disc that holds path, or empty when it is not on one.
QString OpticalMountOf(const QString& path);
