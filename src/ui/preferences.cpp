/*
 * Settings live in recent.ini under the platform's configuration folder, on every platform.
 */
#include "ui/preferences.h"

#include <QStandardPaths>

QSettings Preferences() {
  return QSettings(
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/recent.ini",
      QSettings::IniFormat);
}
