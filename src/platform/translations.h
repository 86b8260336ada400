// The toolkit's own texts (file and colour dialogs, the context menus of edits and scroll bars,
// standard buttons) in Japanese, whatever the session's locale says: the game is Japanese by
// design, so a player on an English desktop gets Japanese there too.
#pragma once

#include <QString>

#include "core/options.h"
#include "core/text.h"

class QAbstractProxyModel;
class QObject;

namespace plavendo {

// The folder where the toolkit looks for its catalogues.
QString ToolkitTranslationsDir();

// Makes Japanese the application's locale and installs the toolkit's Japanese catalogue from
// folder, with our own texts for the few the catalogue lacks. Where the catalogue is not there,
// the game goes on with the toolkit's English, says so once on stderr and returns false.
// Calling it again replaces what an earlier call installed.
bool InstallToolkitTranslations(const QString& folder = ToolkitTranslationsDir());

// Takes back what InstallToolkitTranslations installed, the locale included.
void RemoveToolkitTranslations();

// Puts the game in language, at once in every open window (each gets a LanguageChange event):
// Japanese is the game's own (its texts are written in it) with the toolkit's Japanese
// catalogue; English is the game's English catalogue, plavendo_en.qm from folder, and the
// toolkit's own English. Where the English catalogue cannot be read the game stays Japanese,
// says so on stderr and returns false.
bool UseLanguage(Language language, const QString& folder);

// The language UseLanguage put the game in (Japanese until it is called).
Language CurrentLanguage();

// A core text in the game's language.
QString Shown(const Text& text);
std::string TranslateText(const char* context, const char* source);  // a Translator for Text

// The file dialog's rows with sizes and dates in the application's locale: the toolkit's file
// model writes them in the system's ("17 Dec 2026", "0 bytes", "AM"), whatever the catalogue
// says. For QFileDialog::setProxyModel.
QAbstractProxyModel* NewLocaleFileRows(QObject* parent);

}  // namespace plavendo
