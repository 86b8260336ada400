// What the tests that open every window in each language share: a language's name for a test
// row, a change of language as the player makes it, and the game and the result the windows
// are shown with.
#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <utility>

#include "core/game.h"
#include "core/options.h"
#include "platform/translations.h"
#include "ui/image.h"
#include "ui/main.h"

namespace plavendo::test_support {

inline QString LanguageName(Language language) {
    return language == Language::English ? QStringLiteral("English") : QStringLiteral("Japanese");
}

// The catalogues are in the folder `media`.
inline void SwitchLanguage(Language language, const QString& media) {
    QVERIFY(UseLanguage(language, media));
    // The toolkit posts the change to every window.
    QApplication::processEvents();
    QApplication::processEvents();
}

// A 4 × 3 game in play one move from done: the windows that need a game see one.
inline void PlayAlmostSolved() {
    setting.NX = 4;
    setting.NY = 3;
    MakePanelsOrNumbers();
    mainForm->startMenuClick();
    Position p{{}, {4, 3}, game.size()};
    ResetBoard(p.board, 4, 3);
    std::swap(p.board.at(3, 3), p.board.at(3, 4));
    p.empty = {3, 3};
    game.BeginAt(p);
    game.BeginPlay();
}

// A result that shows every row of the result window: a new record and a better time.
inline GameResult RecordResult() {
    GameResult result;
    result.size = {4, 3};
    result.steps = 57;
    result.elapsedMs = 65'400;
    result.record = rcNew;
    result.time = TimeResult::Better;
    return result;
}

}  // namespace plavendo::test_support
