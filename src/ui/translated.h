// Texts that follow the game's language: each control keeps the Japanese it was made with and
// shows its translation, now and at every change of language. And the room English needs: the
// windows' places and sizes were designed for the Japanese, which stays exactly as designed.
#pragma once

#include <QSize>
#include <initializer_list>

class QComboBox;
class QObject;
class QWidget;

namespace plavendo {

// Gives object (a label, a button, an action, a group box, a line edit's placeholder, or a window
// for its title) the text source of context in the game's language. Mark source for the
// catalogue where it is written (QT_TR_NOOP in a member of the window's class, whose name is then
// the context, or QT_TRANSLATE_NOOP).
void SetTranslatedText(QObject* object, const char* context, const char* source);

// The same, with the class of owner (a window, as lupdate names it) as the context.
void SetTranslatedText(QObject* object, const QObject* owner, const char* source);

// Gives widget the accessible name (or description) source of context in the game's language, as
// SetTranslatedText gives a text: what a screen reader says for a control whose text does not say
// it, with no change to what the window shows.
void SetTranslatedName(QWidget* widget, const char* context, const char* source);
void SetTranslatedName(QWidget* widget, const QObject* owner, const char* source);
void SetTranslatedDescription(QWidget* widget, const QObject* owner, const char* source);

// Fills combo, empty until now, with one item for each of sources (marked as SetTranslatedText's
// are, with the class of owner as the context), in the game's language. A change of language
// renames them in place: the selection stays.
void SetTranslatedItems(QComboBox* combo, const QObject* owner,
                        std::initializer_list<const char*> sources);

// Sets every text SetTranslatedText or SetTranslatedItems gave under window (the window's own title
// included) in the game's language.
void Retranslate(QWidget* window);

// Makes the place control has now its design place, the one FitTexts starts from and puts back
// in Japanese; without it, the place it has at the first FitTexts is.
void KeepDesignPlace(QWidget* control);

// Lets control (a caption that ends where the field it names begins) widen to its left, as far
// as the window's edge allows, where FitTexts would otherwise push its field and the rest of its
// row to the right.
void GrowLeftward(QWidget* control);

// For a window whose controls stand at fixed places. In English, widens each label, button and
// list of translated items of window whose text does not fit it, moving what stands right of it on
// its row by as much, and gives how much wider and taller the window must be for all of them; in
// Japanese, puts every control back where it was designed and gives no growth. A box of such
// controls widens by as much as they reach past their design.
QSize FitTexts(QWidget* window);

}  // namespace plavendo
