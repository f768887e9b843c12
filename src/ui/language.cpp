/*
 * Chooses the interface language and switches the running application to it. AtStart picks the
 * first usable code among the command line, the kept setting and the environment. Apply then sets
 * the core's language and swaps the two translators, so that the one for the other language is
 * removed before the new one is installed. Both need the QCoreApplication to exist, as it is their
 * parent.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace language {
namespace {

// The translators in use: the window's English, and Qt's own Russian (Qt speaks English by
// itself). Made once, installed and removed as the language changes.
QTranslator* WindowEnglish() {
  // The initializer runs once, so a failed load is remembered as null and not tried again.
  static QTranslator* english = [] {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/linearium_en.qm"))) {
      delete translator;
      return static_cast<QTranslator*>(nullptr);
    }
    return translator;
  }();
  return english;
}

QTranslator* QtRussian() {
  static QTranslator* russian = [] {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      delete translator;
      return static_cast<QTranslator*>(nullptr);
    }
    return translator;
  }();
  return russian;
}

}  // namespace

QString Code(linearium::Language language) {
  return language == linearium::Language::kEnglish ? QStringLiteral("en") : QStringLiteral("ru");
}

// Drops territory, encoding and modifier: "ru_RU.UTF-8" gives "ru". Matching is case-sensitive,
// and other codes give nullopt.
std::optional<linearium::Language> OfCode(const QString& code) {
  const QString language = code.section('_', 0, 0).section('.', 0, 0).section('@', 0, 0);
  if (language == "en") return linearium::Language::kEnglish;
  if (language == "ru") return linearium::Language::kRussian;
  return std::nullopt;
}

// Only the first entry of a colon-separated environment list counts: "de:en" yields "de", which is
// not known, so the result is Russian.
linearium::Language AtStart(const QString& command_line, const QString& kept,
                            const QByteArray& environment) {
  for (const QString& code :
       {command_line, kept, QString::fromLocal8Bit(environment).section(':', 0, 0)})
    if (const std::optional<linearium::Language> language = OfCode(code)) return *language;
  return linearium::Language::kRussian;
}

// False means one of two things: for English, nothing was changed; for Russian, the switch was
// made but Qt's own texts have no translation.
bool Apply(linearium::Language language) {
  const bool english = language == linearium::Language::kEnglish;
  QTranslator* window = WindowEnglish();
  if (english && window == nullptr) return false;
  // The core first: the texts the window says again on LanguageChange include the core's.
  linearium::SetLanguage(language);
  QTranslator* qt = QtRussian();
  if (english) {
    if (qt != nullptr) QCoreApplication::removeTranslator(qt);
    QCoreApplication::installTranslator(window);
  } else {
    if (window != nullptr) QCoreApplication::removeTranslator(window);
    if (qt != nullptr) QCoreApplication::installTranslator(qt);
  }
  return english || qt != nullptr;
}

}  // namespace language
