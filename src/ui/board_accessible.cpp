// The board's accessible table and its cells.
#include "ui/board_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "ui/board_view.h"

namespace plavendo {

namespace {

// A cell of the table. It holds no panel of its own: it reads the view each time it is asked, so
// a cell's id stays the same however often its panel changes.
class BoardCell : public QAccessibleInterface,
                  public QAccessibleTableCellInterface,
                  public QAccessibleActionInterface {
public:
    // The cell is held in the board's own coordinates, column x and row y counted from 1. The
    // table interface counts from 0, so columnIndex() and rowIndex() subtract 1 and
    // BoardTable::cellAt() adds it back.
    BoardCell(BoardView* view, TCellHome cell) : view_(view), cell_(cell) {}

    // Checks the upper bounds alone, as cellAt() makes cells from column and row 1 upwards. The
    // size is read afresh, so a cell at {5, 5} stops being valid as soon as the view shows a 4 × 4
    // position, even before the table releases it.
    bool isValid() const override {
        if (!view_) return false;
        const BoardSize size = view_->Shown().size;
        return cell_.x <= size.nx && cell_.y <= size.ny;
    }
    // A cell has no QObject behind it, so events about it have to be built from the interface
    // itself, as TellCellsChanged() and TellCursor() do.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The toolkit keeps one interface per object, so this gives the table already made for the
    // view rather than a new one.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
        case QAccessible::Name:
            return CellName(view_->Shown(), cell_, view_->ShowsNumbers());
        case QAccessible::Description:
            return CellDescription(view_->Shown(), cell_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // CellArea() already includes the strip's height, so the corner only has to be moved from
        // the view's coordinates to the screen's.
        const QRect area = view_->CellArea(cell_);
        return QRect(view_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        // isValid() comes first because it also guards the pointer: the later terms dereference
        // view_.
        s.focused = isValid() && view_->hasFocus() && view_->Cursor() == cell_;
        return s;
    }
    // The casts matter: with several base classes each interface sits at its own address inside
    // the object, and a void pointer to the object itself would be read as the wrong base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The cell {3, 2} answers column 2 here and row 1 below.
    int columnIndex() const override { return cell_.x - 1; }
    int rowIndex() const override { return cell_.y - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
    // Later, not inside the call: a press plays a slide, which a screen reader's request should
    // not have to wait for.
    void doAction(const QString& name) override {
        if (name != pressAction() || !isValid()) return;
        // A copy, because the table may release this cell before the timer fires, and the lambda
        // must then not reach through it.
        const TCellHome cell = cell_;
        // The view is the timer's context, so the call is dropped if the view is destroyed first.
        // The cell is not checked again here: it goes to the view's hook as it was when the action
        // was asked for.
        QTimer::singleShot(0, view_.data(), [view = view_, cell] {
            if (view) view->Activate(cell);
        });
    }

private:
    // Becomes null by itself when the view is destroyed, which isValid(), window() and the delayed
    // press rely on.
    QPointer<BoardView> view_;
    TCellHome cell_;
};

// The board view as a table of rows × columns of cells. The cells are made when first asked for
// and kept, under ids of their own, until the board takes another size.
class BoardTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardTable(BoardView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // The cells are registered with the toolkit under their ids, not owned through pointers here,
    // so they have to be deleted by id when the table goes.
    ~BoardTable() override { ReleaseCells(); }

    // The unchecked cast holds because BoardFactory() builds the table from a BoardView and
    // nothing else does.
    BoardView* View() const { return static_cast<BoardView*>(widget()); }
    BoardSize Size() const { return View()->Shown().size; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Description:
            return QCoreApplication::translate("plavendo::BoardView", "%1 列 × %2 行")
                .arg(Size().nx)
                .arg(Size().ny);
        default:
            return QAccessibleWidget::text(t);
        }
    }
    // The cells, then the widgets on the board (the strip with the steps and the clock).
    int childCount() const override { return CellCount() + QAccessibleWidget::childCount(); }
    // Cells are numbered row by row. With 4 columns and 3 rows, index 6 is row 1, column 2, and
    // index 12 is the first child widget. A board of no columns has no cells, so the second test
    // returns before the division by zero.
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0) return nullptr;
        if (index >= CellCount()) return QAccessibleWidget::child(index - CellCount());
        return cellAt(index / columns, index % columns);
    }
    // Looks through the cells already made and makes none: an interface that was never handed out
    // cannot be asked about.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i] != 0 && QAccessible::accessibleInterface(cells_[i]) == child)
                return CellIndexAt(static_cast<int>(i));
        // Not found has to stay -1; adding the cell count to it would name the last cell.
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : CellCount() + widget;
    }
    // The point is in screen coordinates, as rect() is. Cells are tried before the widgets, and
    // child() makes each missing cell on the way, so a first search may register many of them.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* at = child(i); at && at->rect().contains(x, y)) return at;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const BoardView* view = View();
        if (!view->hasFocus()) return nullptr;
        return cellAt(view->Cursor().y - 1, view->Cursor().x - 1);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Refuses places outside the present board before the grid is touched; a column past the
        // edge would otherwise give a place belonging to no cell of this board.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        // Kept by their place in a 10 × 10 grid, whatever the board's size.
        const auto at = static_cast<std::size_t>(row * kMaxCells + column);
        // Must run before cells_ is read: on a new size it empties the list, which the next line
        // then refills with zeros, the mark for a cell not yet made.
        KeepCellsForSize();
        if (cells_.empty()) cells_.assign(kMaxCells * kMaxCells, 0);
        // Row 1, column 2 is kept at place 12 and becomes the cell {3, 2}. Registering hands the
        // object to the toolkit, and the id is all that is kept.
        if (cells_[at] == 0)
            cells_[at] = QAccessible::registerAccessibleInterface(
                new BoardCell(View(), TCellHome{column + 1, row + 1}));
        return QAccessible::accessibleInterface(cells_[at]);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        return QCoreApplication::translate("plavendo::BoardView", "%1 列").arg(column + 1);
    }
    int columnCount() const override { return Size().nx; }
    QString rowDescription(int row) const override {
        return QCoreApplication::translate("plavendo::BoardView", "%1 行").arg(row + 1);
    }
    int rowCount() const override { return Size().ny; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The cells are the places of a board of one size: a board of another size has other
    // places, and the old cells' ids name nothing any more. A new game on the same size keeps
    // them, so that a reader walking the table while a game begins never meets a cell gone.
    void KeepCellsForSize() const {
        // The first call finds the initial size {0, 0}, releases an empty list and records the
        // real size.
        if (Size() == cellsSize_) return;
        ReleaseCells();
        cellsSize_ = Size();
    }
    // Const, as are the lists it changes through mutable, because cellAt() reaches it from const
    // queries. The list is left empty, not zeroed, and cellAt() fills it again when next asked.
    void ReleaseCells() const {
        for (QAccessible::Id id : cells_)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

private:
    int CellCount() const { return rowCount() * columnCount(); }
    // The child index of the cell kept at place i of the 10 × 10 grid.
    int CellIndexAt(int i) const { return (i / kMaxCells) * columnCount() + i % kMaxCells; }

    mutable std::vector<QAccessible::Id> cells_;
    mutable BoardSize cellsSize_{0, 0};
};

// Null for any other object lets the toolkit go on to its other factories.
QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<BoardView*>(object)) return new BoardTable(view);
    return nullptr;
}

// Nothing is made or told while no screen reader listens: the toolkit would drop the events.
BoardTable* TableOf(BoardView& view) {
    if (!QAccessible::isActive()) return nullptr;
    // Yields null, and so no event, if the view's interface is of another kind than BoardTable.
    return dynamic_cast<BoardTable*>(QAccessible::queryAccessibleInterface(&view));
}

}  // namespace

void InstallBoardAccessibility() { QAccessible::installFactory(BoardFactory); }

QString CellName(const Position& shown, TCellHome cell, bool numbers) {
    // Comes before the board is read, so the empty cell is never named after a panel. While the
    // completed picture is shown, empty is {0, 0} and matches no cell.
    if (cell == shown.empty) return QCoreApplication::translate("plavendo::BoardView", "空き");
    // The board is indexed row first, while TCellHome holds the column first, hence y before x.
    const TCellHome home = shown.board.at(cell.y, cell.x);
    if (numbers) return QString::number(NumberOfHome(home, shown.size.nx));
    return QCoreApplication::translate("plavendo::BoardView", "%1 列 %2 行")
        .arg(home.x)
        .arg(home.y);
}

QString CellDescription(const Position& shown, TCellHome cell) {
    if (cell == shown.empty) return {};
    // A panel is home when the home stored in the cell equals the cell's own coordinates.
    return shown.board.at(cell.y, cell.x) == cell
               ? QCoreApplication::translate("plavendo::BoardView", "正しい位置")
               : QCoreApplication::translate("plavendo::BoardView", "正しい位置ではない");
}

void TellCellsChanged(BoardView& view, const std::vector<TCellHome>& cells) {
    BoardTable* table = TableOf(view);
    if (!table) return;
    for (const TCellHome cell : cells) {
        // Makes the cell if no reader has asked for it yet, since the event needs an interface to
        // point to.
        QAccessibleInterface* at = table->cellAt(cell.y - 1, cell.x - 1);
        if (!at) continue;
        QAccessibleEvent name(at, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        // Sent along with the name because a move can change both: another panel lies in the cell,
        // and it may or may not be home there.
        QAccessibleEvent description(at, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
    }
}

void TellBoardChanged(BoardView& view) {
    BoardTable* table = TableOf(view);
    if (!table) return;
    // Old cells go before the reset is sent, so a reader that answers it by asking for cells gets
    // those of the new size.
    table->KeepCellsForSize();
    QAccessibleTableModelChangeEvent reset(&view, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

void TellCursor(BoardView& view) {
    BoardTable* table = TableOf(view);
    // Without the keyboard focus a focus event would draw the reader to a board the player is not
    // on.
    if (!table || !view.hasFocus()) return;
    // The view itself holds the real focus; the event names the cell under the cursor, in
    // agreement with focusChild() and the cell's focused state.
    if (QAccessibleInterface* at = table->cellAt(view.Cursor().y - 1, view.Cursor().x - 1)) {
        QAccessibleEvent focus(at, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace plavendo
