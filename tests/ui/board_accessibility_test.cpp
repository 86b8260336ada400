// The board as a screen reader sees it, with no bus: a table whose cells say what lies in them,
// can be pressed, and are told of after every change; and the keyboard's focus cursor.
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "boards.h"
#include "core/data.h"
#include "core/game.h"
#include "core/options.h"
#include "main_window.h"
#include "platform/colors.h"
#include "platform/translations.h"
#include "ui/board_view.h"
#include "ui/image.h"
#include "ui/main.h"

using namespace plavendo;
using namespace plavendo::test_support;

namespace {

const QString kMedia = QStringLiteral(PLAVENDO_MEDIA_DIR);

// What the test's update handler heard: each event's kind, and the name of the object it names
// as the handler saw it, so that a name told before it changed shows.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};
std::vector<Heard> heard;

void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* at = event->accessibleInterface();
    heard.push_back({event->type(), at ? at->role() : QAccessible::NoRole,
                     at ? at->text(QAccessible::Name) : QString()});
}

QAccessibleInterface* Table() { return QAccessible::queryAccessibleInterface(&mainForm->View()); }

// Every cell's name (or description) as a string board: rows split by '/', cells by ", ".
QString Cells(QAccessible::Text text) {
    QAccessibleTableInterface* table = Table()->tableInterface();
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c) row << table->cellAt(r, c)->text(text);
        rows << row.join(", ");
    }
    return rows.join(" / ");
}

// The events heard once the board has settled.
std::vector<Heard> Settled() {
    QTest::qWait(BoardView::kSettleMs * 2);
    return std::exchange(heard, {});
}

// The names told by events of a kind about objects of a role, sorted.
QStringList Told(const std::vector<Heard>& events, QAccessible::Event type,
                 QAccessible::Role role) {
    QStringList names;
    for (const Heard& h : events)
        if (h.type == type && h.role == role) names << h.name;
    names.sort();
    return names;
}

}  // namespace

class BoardAccessibilityTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        OpenWindows(dir_.path());
        setting.BGMOn = setting.soundOn = false;
        QAccessible::installUpdateHandler(Listen);
        // The toolkit tells of changes only while a platform's bridge is active: on a bus of
        // the test's own (on_own_bus.sh) it becomes so once it has met the bus.
        if (qEnvironmentVariableIsSet("PLAVENDO_ACCESSIBILITY_BUS"))
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    }
    void init() {
        options.lineSlides = true;
        if (game.gameState() == gsPlaying) game.GiveUp();
        Settled();
    }

    // A number board read as a table: its size, every cell's name and whether it is home,
    // after a move, a line, an undo and a restart.
    void aNumberBoardReadsAsATable() {
        PlayAt(ParseBoard("1 2 3/4 _ 6/7 5 8"));
        QAccessibleInterface* table = Table();
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QString("盤面"));
        QCOMPARE(table->tableInterface()->rowCount(), 3);
        QCOMPARE(table->tableInterface()->columnCount(), 3);
        // The cells, then the strip with the steps and the clock, which lies on the board.
        QCOMPARE(table->childCount(), 10);
        QCOMPARE(table->child(9)->object(), mainForm->Panel1);
        QCOMPARE(table->indexOfChild(table->child(9)), 9);
        QCOMPARE(Cells(QAccessible::Name), QString("1, 2, 3 / 4, 空き, 6 / 7, 5, 8"));
        QCOMPARE(Cells(QAccessible::Description),
                 QString("正しい位置, 正しい位置, 正しい位置 / 正しい位置, , 正しい位置 / "
                         "正しい位置, 正しい位置ではない, 正しい位置ではない"));
        QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 1);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
        QCOMPARE(table->indexOfChild(cell), 7);

        Click(2, 3);  // 5 up into the empty cell
        QCOMPARE(Cells(QAccessible::Name), QString("1, 2, 3 / 4, 5, 6 / 7, 空き, 8"));
        QCOMPARE(cell->text(QAccessible::Name), QString("空き"));  // the same cell, by its id
        Click(2, 1);                                               // a line: 2 and 5 down
        QCOMPARE(Cells(QAccessible::Name), QString("1, 空き, 3 / 4, 2, 6 / 7, 5, 8"));
        mainForm->undoMenuClick();
        QCOMPARE(Cells(QAccessible::Name), QString("1, 2, 3 / 4, 5, 6 / 7, 空き, 8"));
        QVERIFY(game.Restart());
        QCOMPARE(Cells(QAccessible::Name), QString("1, 2, 3 / 4, 空き, 6 / 7, 5, 8"));

        // A new game of the same size keeps the cells, a reader may be walking them; a board of
        // another size has other places, and the old ids name nothing.
        const QAccessible::Id id = QAccessible::uniqueId(cell);
        game.GiveUp();
        PlayAt(ParseBoard("_ 2 3/4 5 6/7 8 1"));
        QTest::qWait(BoardView::kSettleMs * 2);
        QCOMPARE(table->tableInterface()->cellAt(2, 1), cell);
        PlayAt(ParseBoard("1 2 3 4/5 6 7 8/9 10 11 12/13 14 _ 15"));
        QTest::qWait(BoardView::kSettleMs * 2);
        QCOMPARE(table->tableInterface()->rowCount(), 4);
        QCOMPARE(table->tableInterface()->cellAt(3, 2)->text(QAccessible::Name), QString("空き"));
        QVERIFY(!QAccessible::accessibleInterface(id));
    }

    // Picture panels are named by their homes, in either language; so is the empty cell.
    void aPictureBoardNamesTheHomes_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("table");
        QTest::newRow("Japanese")
            << false
            << "1 列 1 行, 空き, 3 列 1 行 / 1 列 2 行, 2 列 1 行, 3 列 2 行 / "
               "1 列 3 行, 2 列 3 行, 2 列 2 行"
            << "盤面";
        QTest::newRow("English")
            << true
            << "column 1, row 1, empty, column 3, row 1 / column 1, row 2, column 2, row 1, "
               "column 3, row 2 / column 1, row 3, column 2, row 3, column 2, row 2"
            << "Board";
    }
    void aPictureBoardNamesTheHomes() {
        QFETCH(bool, english);
        QFETCH(QString, names);
        QFETCH(QString, table);
        QImage picture(48, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = dir_.filePath("picture.png");
        QVERIFY(picture.save(path));
        const auto restore = qScopeGuard([] {
            UseLanguage(Language::Japanese, kMedia);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            setting.numPanel = true;
            MakePanels();
            mainForm->RepaintBoard();
        });
        if (english) {
            QVERIFY(UseLanguage(Language::English, kMedia));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        }
        setting.imageFile.AssignUtf8(path.toStdString());
        setting.numPanel = false;
        const Position p = ParseBoard("1 _ 3/4 2 6/7 8 5");
        setting.NX = 3;
        setting.NY = 3;
        QVERIFY(MakePanels());
        mainForm->RepaintBoard();
        game.BeginAt(p);
        game.BeginPlay();
        QVERIFY(!panelSet.numbers);
        QCOMPARE(Cells(QAccessible::Name), names);
        QCOMPARE(Table()->text(QAccessible::Name), table);
    }

    // A cell's press action plays what a click there would, once the request has returned;
    // a cell off the empty cell's lines plays nothing.
    void pressingACellPlaysIt() {
        PlayAt(ParseBoard("1 2 3/4 _ 6/7 5 8"));
        QAccessibleTableInterface* table = Table()->tableInterface();
        QAccessibleActionInterface* corner = table->cellAt(0, 0)->actionInterface();
        QVERIFY(corner);
        QCOMPARE(corner->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        corner->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(0);
        QCOMPARE(game.steps(), 0);
        table->cellAt(2, 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(game.steps(), 0);  // not yet: later than the request
        QTRY_COMPARE(game.steps(), 1);
        QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QString("5"));
    }

    // A move is told as the changed cells' names, each once the cell has its new name; a new
    // board (a shown shuffle of thousands of moves) as one reset, once it has settled.
    void changesAreToldOnceTheyAreMade() {
        if (!QAccessible::isActive()) QSKIP("no accessibility bridge here; on_own_bus.sh has one");
        PlayAt(ParseBoard("1 2 3/4 _ 6/7 5 8"));
        Settled();
        Click(2, 1);  // 2 down
        std::vector<Heard> told = Settled();
        QCOMPARE(Told(told, QAccessible::NameChanged, QAccessible::Cell),
                 (QStringList{"2", "空き"}));
        // The strip's step count is a label whose every change is told.
        QCOMPARE(Told(told, QAccessible::NameChanged, QAccessible::StaticText),
                 QStringList{mainForm->stepLabel->text()});

        setting.NX = setting.NY = 10;
        setting.shuffle = true;  // shown, move by move
        MakePanels();
        mainForm->startMenuClick();
        QCOMPARE(game.gameState(), gsPlaying);
        told = Settled();
        QCOMPARE(Told(told, QAccessible::NameChanged, QAccessible::Cell), QStringList());
        QCOMPARE(Told(told, QAccessible::TableModelChanged, QAccessible::Table),
                 QStringList{"盤面"});
        QCOMPARE(Table()->tableInterface()->rowCount(), 10);
        game.GiveUp();
    }

    // Tab shows the focus cursor on the board, over the board's pixels but never in them;
    // Shift+arrows move it and Space plays the panel under it; the plain arrows still slide.
    void theFocusCursorPlaysByKeyboard() {
        PlayAt(ParseBoard("1 2 3/4 5 6/7 _ 8"));
        mainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainForm));
        BoardView& view = mainForm->View();
        const QImage unmarked = view.grab().toImage();
        // Where a key goes: the window gives the board the focus as it becomes active.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
        QVERIFY(view.hasFocus());
        QVERIFY(view.CursorMarked());
        QTRY_COMPARE(view.Cursor(), (TCellHome{2, 3}));  // a new board: the empty cell
        QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(view.Cursor(), (TCellHome{2, 2}));
        const QImage marked = view.grab().toImage();
        const QRect cell = view.CellArea({2, 2});
        // The mark lies inside the frame's band, the frame's own pixels left as they are: a ring
        // in the frame colour's contrast, then one in the frame colour.
        const QColor frame = ToQColor(setting.lineColor);
        const QColor contrast = frame.lightnessF() < 0.5 ? Qt::white : Qt::black;
        for (const QPoint at : {cell.topLeft(), cell.topLeft() + QPoint(1, 1)})
            QCOMPARE(marked.pixel(at), unmarked.pixel(at));
        for (const int y : {2, 3})
            QCOMPARE(marked.pixelColor(cell.topLeft() + QPoint(cell.width() / 2, y)), contrast);
        for (const int y : {4, 5, 6}) {
            const QPoint at = cell.topLeft() + QPoint(cell.width() / 2, y);
            QCOMPARE(marked.pixelColor(at), frame);
            QVERIFY(unmarked.pixelColor(at) != frame);
        }
        QCOMPARE(mainForm->Surface().pixel(4, 4 + panelSet.panelSize),
                 unmarked.pixel(4, 4 + panelSet.panelSize + mainForm->StripHeight()));

        QTest::keyClick(&view, Qt::Key_Space);  // 5 down into the empty cell
        QCOMPARE(game.steps(), 1);
        QCOMPARE(game.emptyPos(), (TCellHome{2, 2}));
        QTest::keyClick(&view, Qt::Key_Up);  // a plain arrow slides, as the window's
        QCOMPARE(game.steps(), 2);

        // A click plays and hides the mark.
        Click(2, 3);
        QTest::mouseClick(&view, Qt::LeftButton, {}, CellCentre(1, 1));
        QVERIFY(!view.CursorMarked());
        game.GiveUp();
    }
};

QTEST_MAIN(BoardAccessibilityTest)
#include "board_accessibility_test.moc"
