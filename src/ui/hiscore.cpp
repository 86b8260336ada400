// The high-score list: one line per board size completed so far, narrow boards first.
#include "ui/hiscore.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/best_times.h"
#include "core/data.h"
#include "core/texts.h"
#include "platform/fonts.h"
#include "platform/translations.h"

namespace plavendo {

LazyForm<THiScoreForm> HiScoreForm;

namespace {

constexpr int kItemHeight = 16;
constexpr int kSizeRole = Qt::UserRole + 1;
constexpr QPoint kTopLeft{333, 253};
// The best-time column: 16 more characters of 8 pixels after the step line (see BestTimeColumn),
// under its own header; the window, the list and OK's centre move right by it.
constexpr int kTimeColumnWidth = 16 * 8;
constexpr int kTimeHeaderX = 34 + 18 * 8;

// Fixed pitch, so that the columns of the lines stay aligned.
QFont ListFont() {
    QFont font(QString::fromUtf8(kFixedGothic));
    font.setPixelSize(16);
    return font;
}

}  // namespace

THiScoreForm::THiScoreForm(QWidget* parent)
    : ButtonClosedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("HiScoreForm"));
    SetTranslatedText(this, this, QT_TR_NOOP("ハイスコア"));
    setFixedSize(218 + kTimeColumnWidth, 213);
    UseDialogBackground(this);

    // The headers stand over the lines' columns, in the list's font: a translation keeps the
    // columns' widths (16 and 12 half-width characters), the words placed in them as the
    // columns' values are, the size on the left, the counts and times on the right.
    Label1 = new QLabel(this);
    SetTranslatedText(Label1, this, QT_TR_NOOP("コース　最小記録"));
    Label1->setFont(ListFont());
    Label1->setGeometry(34, 16, 128, 16);
    timeHeader = new QLabel(this);
    SetTranslatedText(timeHeader, this, QT_TR_NOOP("ベストタイム"));
    timeHeader->setFont(ListFont());
    timeHeader->setGeometry(kTimeHeaderX, 16, 96, 16);
    AlignTimeHeader();

    ListBox1 = new QListWidget(this);
    ListBox1->setFont(ListFont());
    ListBox1->setGeometry(32, 32, 153 + kTimeColumnWidth, 132);
    ListBox1->setUniformItemSizes(true);
    SetTranslatedName(ListBox1, this, QT_TR_NOOP("ハイスコア"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(72 + kTimeColumnWidth / 2, 176, 75, 25);
    ClearDefaultButtons(this);
    connect(Button1, &QPushButton::clicked, this, &THiScoreForm::Button1Click);
    FrameWithoutButtons(this);
}

void THiScoreForm::Execute() {
    ListBox1->clear();
    for (int nx = kMinCells; nx <= kMaxCells; ++nx) {
        for (int ny = kMinCells; ny <= kMaxCells; ++ny) {
            const std::int32_t score = hiScore.at(nx, ny);
            if (score <= 0) continue;
            auto* item = new QListWidgetItem(QString::fromStdString(
                HiScoreLine(nx, ny, score) + BestTimeColumn(bestTimes.at(nx, ny))));
            item->setSizeHint(QSize(0, kItemHeight));
            item->setData(kSizeRole, QSize(nx, ny));
            ListBox1->addItem(item);
        }
    }
    NameRows();
    // The list is only to be read: with the focus on OK no line looks chosen.
    Button1->setFocus();
    // Every opening, not once: a place the player dragged it to does not carry over.
    PlaceOnScreen(this, kTopLeft);
    exec();
}

void THiScoreForm::Button1Click() { accept(); }

// The columns drawn in a line are only spaces apart: a screen reader gets each row as words.
void THiScoreForm::NameRows() {
    for (int i = 0; i < ListBox1->count(); ++i) {
        QListWidgetItem* item = ListBox1->item(i);
        const QSize size = item->data(kSizeRole).toSize();
        const int nx = size.width();
        const int ny = size.height();
        QString text = tr("%1 × %2、最小記録 %3 手").arg(nx).arg(ny).arg(hiScore.at(nx, ny));
        const std::int64_t best = bestTimes.at(nx, ny);
        if (!BestTimeColumn(best).empty())
            text += tr("、ベストタイム %1").arg(QString::fromStdString(BestTimeText(best)));
        item->setData(Qt::AccessibleTextRole, text);
    }
}

// The Japanese header fills its column; a shorter one stands over the times' right edge.
void THiScoreForm::AlignTimeHeader() {
    timeHeader->setAlignment(
        (CurrentLanguage() == Language::Japanese ? Qt::AlignLeft : Qt::AlignRight) |
        Qt::AlignVCenter);
}

void THiScoreForm::LanguageChanged() {
    ButtonClosedDialog::LanguageChanged();
    AlignTimeHeader();
    NameRows();
}

}  // namespace plavendo
