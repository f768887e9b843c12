#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "workspace/said.h"

// The language the window speaks: Russian, the calculator's own, unless English is chosen in
// Вид → "Язык / Language" (kept across runs), with --lang en or with LANGUAGE=en. The window's
// texts go through Qt's translators (the English in translations/linearium_en.ts), the core's
// messages through linearium::Say; Qt's own dialogs follow the same choice.
namespace language {

// "ru" or "en", as the command line, LANGUAGE and the kept choice write them.
QString Code(linearium::Language language);
// The language a code names ("en", "en_GB", "ru_RU.UTF-8"), or none.
std::optional<linearium::Language> OfCode(const QString& code);

// The language a run starts in: the command line's, else the choice kept from an earlier run,
// else the first of LANGUAGE's list when it names one; Russian otherwise, whatever the locale.
linearium::Language AtStart(const QString& command_line, const QString& kept,
                            const QByteArray& environment);

// Speaks a language from now on: the core's messages, the window's texts and Qt's own dialogs.
// Every widget gets a LanguageChange event, on which the window says its texts again at once.
// False when a translation could not be loaded (the language stays as it was).
bool Apply(linearium::Language language);

}  // namespace language
