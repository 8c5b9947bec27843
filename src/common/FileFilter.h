#pragma once

#include <QStringList>

// A file-type filter "desc|pattern|desc|pattern" in the file dialog's notation: one name filter
// "desc (pattern pattern)" per pair, in order, so a 1-based filter index still picks the same
// entry. "*.*" and "*." become "*": on Linux a name need not contain a dot, and a glob cannot ask
// for names without one. ";" separated patterns become space separated. A description's own
// trailing "(...)" gives way to the patterns really used. An empty pattern offers every file; a
// last description without a pattern is dropped.
QStringList QtNameFilters(const QString& filter);
