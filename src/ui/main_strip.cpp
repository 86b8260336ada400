// The main window's strip: the step count, the clock, and right of it a note or the pace.
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "core/game.h"
#include "core/options.h"
#include "core/texts.h"
#include "ui/board_view.h"
#include "ui/main.h"

namespace plavendo {

namespace {

constexpr int kStripHeight = 25;

// The strip's notes right of the clock; the strip is made wide enough for the widest. Each is
// short enough for the strip of the window's design width.
constexpr const char* kCopiedNote = QT_TRANSLATE_NOOP("plavendo::TmainForm", "コピー済み");
constexpr int kCopiedNoteMs = 3000;
constexpr const char* kNotes[] = {QT_TRANSLATE_NOOP("plavendo::TmainForm", "考え中…"),
                                  QT_TRANSLATE_NOOP("plavendo::TmainForm", "近道のヒント"),
                                  kCopiedNote};
// The pace takes the notes' place; the strip is wide enough for this one too.
constexpr const char* kRate = QT_TRANSLATE_NOOP("plavendo::TmainForm", "%1 手/秒");
const QString kWidestRate = QStringLiteral("88.8");

}  // namespace

void TmainForm::BuildStrip() {
    Panel1 = new QFrame(boardView_);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(0, 0, kDesignWidth, kStripHeight);
    stepLabel = new QLabel(Panel1);
    stepLabel->move(8, 8);
    stepLabel->hide();
    // Right of the step label, far enough that the longest count never reaches it.
    timeLabel = new QLabel(Panel1);
    timeLabel->move(
        8 + stepLabel->fontMetrics().horizontalAdvance(QStringLiteral("Steps = 2147483647")) + 16,
        8);
    timeLabel->hide();
    // Right of the clock, where the strip says the solver is at work.
    thinkLabel = new QLabel(Panel1);
    ShowNote(QT_TR_NOOP("考え中…"), false);
    thinkLabel->move(
        timeLabel->x() +
            timeLabel->fontMetrics().horizontalAdvance(QStringLiteral("Time = 6000:00")) + 16,
        8);
    thinkLabel->hide();
    rateLabel = new QLabel(Panel1);
    rateLabel->move(thinkLabel->pos());
    rateLabel->hide();
}

void TmainForm::ShowTime() {
    const std::int64_t elapsed = game.ElapsedMs();
    timeLabel->setText(QString::fromStdString(TimeText(elapsed)));
    timeLabel->adjustSize();
    if (game.ClockRunning()) clockTick_.start(static_cast<int>(1000 - elapsed % 1000));
    ShowRate();
}

void TmainForm::ShowRate() {
    if (!rateLabel) return;
    const std::optional<double> rate = MovesPerSecond(game.steps(), game.ElapsedMs());
    if (rate) rateLabel->setText(tr(kRate).arg(QString::number(*rate, 'f', 1)));
    rateLabel->adjustSize();
    rateLabel->setVisible(rate && game.gameState() == gsPlaying && options.showClock &&
                          !thinkLabel->isVisible());
}

void TmainForm::ShowSteps() {
    replayCount_.reset();
    stepLabel->setText(QString::fromStdString(StepsText(game.steps())));
    stepLabel->adjustSize();
    // A clock that waited for the first move has just started: it ticks from here.
    if (game.ClockRunning() && !clockTick_.isActive()) ShowTime();
}

void TmainForm::ShowThinking(bool on) {
    ShowNote(QT_TR_NOOP("考え中…"), on);
    if (on)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// In the same place as the solver's note: the hint played is from a short solution, not a
// shortest one.
void TmainForm::ShowShortHint(bool on) { ShowNote(QT_TR_NOOP("近道のヒント"), on); }

void TmainForm::ShowNote(const char* source, bool on) {
    noteTimeout_.stop();
    note_ = source;
    thinkLabel->setText(tr(source));
    thinkLabel->setVisible(on);
    thinkLabel->adjustSize();
    ShowRate();
}

// Says for a moment that the code is on the clipboard.
void TmainForm::ShowCodeCopied() {
    ShowNote(kCopiedNote, true);
    noteTimeout_.start(kCopiedNoteMs);
}

void TmainForm::ShowReplayCount(int shown, int total) {
    replayCount_ = {shown, total};
    stepLabel->setText(tr("最短 %1 / %2").arg(shown).arg(total));
    stepLabel->adjustSize();
    stepLabel->show();
}

void TmainForm::ShowReplayStrip(std::int32_t steps, std::int64_t clockMs) {
    stepLabel->setText(QString::fromStdString(StepsText(steps)));
    stepLabel->adjustSize();
    stepLabel->show();
    timeLabel->setText(QString::fromStdString(TimeText(clockMs)));
    timeLabel->adjustSize();
    timeLabel->setVisible(options.showClock);
    rateLabel->hide();
}

void TmainForm::ShowClockOption() {
    timeLabel->setVisible(game.gameState() == gsPlaying && options.showClock);
    ShowRate();
}

int TmainForm::StripWidth() const {
    // The labels at their places, the widest note the last.
    int note = 0;
    for (const char* source : kNotes)
        note = std::max(note, thinkLabel->fontMetrics().horizontalAdvance(tr(source)));
    note = std::max(note, rateLabel->fontMetrics().horizontalAdvance(tr(kRate).arg(kWidestRate)));
    return thinkLabel->x() + note + 4;
}

}  // namespace plavendo
