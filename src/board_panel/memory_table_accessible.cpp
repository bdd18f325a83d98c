// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/memory_table_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <array>

#include "board_panel/memory_grid.h"

namespace board_panel {
namespace {

// Presents a MemoryGrid to Qt's accessibility as a table whose cells are made on first request.
// The factory MemoryTableFor() creates a MemoryTable for a grid; its child() creates and registers
// a MemoryCell for an address, and cellAt(), childAt() and selectedCells() all go through child(),
// so a cell keeps one interface and one id. Cells store no bytes: they ask the grid for value,
// pointer and place at each call. The table deletes the cells it registered when it is destroyed.
QString Hex(int value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// A cell is known by its address alone and has no QObject of its own. A client may still ask it
// something after the grid has gone, so the methods that use the grid check for null first.
class MemoryCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    MemoryCell(MemoryGrid* grid, int address) : grid_(grid), address_(address) {}

    bool isValid() const override { return grid_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return grid_ != nullptr ? grid_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        // Qt keeps one interface per object, so this yields the grid's existing table rather than
        // a second one.
        return grid_ != nullptr ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (grid_ == nullptr) return {};
        const QString value = Hex(grid_->byteAt(address_), 2);
        switch (kind) {
            case QAccessible::Name:
                // The cell at address 43 holding 7 is named "2B: 07".
                return MemoryGrid::tr("%1: %2").arg(Hex(address_, 2), value);
            case QAccessible::Value:
                return value;
            case QAccessible::Description:
                return isSelected() ? MemoryGrid::tr("the cell that [B+] reads and writes")
                                    : QString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (grid_ == nullptr) return {};
        const QRect cell = grid_->cellRect(address_);
        // Accessibility works in screen coordinates, while cellRect() is relative to the grid;
        // only the corner needs converting.
        return {grid_->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.selectable = true;
        state.selected = isSelected();
        if (grid_ == nullptr || !grid_->isVisible()) state.invisible = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The caller gets a bare void pointer, so it must already point at the table cell base,
        // which lies at a different place in the object than the first base; without the cast the
        // caller would read the wrong part.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return grid_ != nullptr && grid_->pointer() == address_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return address_ % MemoryGrid::kColumns; }
    int rowIndex() const override { return address_ / MemoryGrid::kColumns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

  private:
    // Becomes null by itself when the grid is destroyed, which is what isValid() reports.
    QPointer<MemoryGrid> grid_;
    int address_;
};

class MemoryTable : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit MemoryTable(MemoryGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~MemoryTable() override {
        for (QAccessible::Id id : cellIds_) {
            // An id of 0 marks a cell nobody asked for. The others belong to Qt's accessibility
            // cache and would stay there, without a table, if not deleted here.
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return kCells; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= kCells) return nullptr;
        auto& id = cellIds_[static_cast<std::size_t>(index)];
        // Registering hands the new cell to Qt's cache, which owns it from then on; the table
        // keeps only the id. Later calls find the id set and return the same cell.
        if (id == 0) id = QAccessible::registerAccessibleInterface(new MemoryCell(grid(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (std::size_t i = 0; i < cellIds_.size(); ++i) {
            // Slots are indexed by address, so the position found is also the cell's address.
            if (cellIds_[i] == id) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in screen coordinates. One over the row labels lies in no cell and
        // gives null.
        const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
        for (int address = 0; address < kCells; ++address) {
            if (grid()->cellRect(address).contains(at)) return child(address);
        }
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Both indices are checked before they are combined: row 0, column 16 would otherwise turn
        // into address 16, the first cell of row 1.
        if (row < 0 || row >= MemoryGrid::kRows || column < 0 || column >= MemoryGrid::kColumns)
            return nullptr;
        return child(row * MemoryGrid::kColumns + column);
    }
    int columnCount() const override { return MemoryGrid::kColumns; }
    int rowCount() const override { return MemoryGrid::kRows; }
    // The pointer is a byte and the grid has 256 cells, so it names exactly one of them; this
    // count must agree with selectedCells().
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return {child(grid()->pointer())};
    }
    QString columnDescription(int column) const override {
        // Column 10 reads "+A"; added to the row's description, such as "20", it gives the address
        // 2A.
        return QStringLiteral("+") + Hex(column, 1);
    }
    QString rowDescription(int row) const override { return Hex(row * MemoryGrid::kColumns, 2); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The selection follows the board's pointer, so requests to change it from here are refused.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    static constexpr int kCells = MemoryGrid::kRows * MemoryGrid::kColumns;
    // The cast holds because the constructor accepts nothing but a MemoryGrid.
    MemoryGrid* grid() const { return static_cast<MemoryGrid*>(widget()); }

    // Mutable because child() is const yet fills in ids as cells are first requested.
    mutable std::array<QAccessible::Id, kCells> cellIds_{};
};

QAccessibleInterface* MemoryTableFor(const QString&, QObject* object) {
    // Qt offers the factory other objects as well; null leaves those to other factories.
    if (auto* grid = qobject_cast<MemoryGrid*>(object)) return new MemoryTable(grid);
    return nullptr;
}

}  // namespace

void InstallMemoryTableAccessible() {
    // The initialiser of a local static runs once, so many grids still install one factory.
    static const bool installed = [] {
        QAccessible::installFactory(MemoryTableFor);
        return true;
    }();
    (void)installed;
}

}  // namespace board_panel
