// The program's message boxes, in its own words and with its own buttons.
#pragma once

#include <QString>

class QWidget;

namespace plavendo {

// "情報" with the information icon and the buttons "いいえ(&N)" (focused) and "OK";
// true only when the player chooses OK.
bool AskOkNo(const QString& question);
void ShowInformation(const QString& text);  // "情報" with the information icon, OK
void ShowWarning(const QString& text);      // warning icon, OK
void ShowError(const QString& text);        // error icon, OK

}  // namespace plavendo
