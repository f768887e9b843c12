#pragma once

#include <QSettings>

// Where the choices that last across runs are kept: the files opened last, the exact view, the
// cells' width, the place of "Ход решения", the folder of the last file, the language. The
// user's configuration, or a test's own (QStandardPaths' test mode).
QSettings Preferences();
