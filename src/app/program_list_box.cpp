// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_list_box.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <stdexcept>

namespace app {

namespace {

constexpr int kBytesRole = Qt::UserRole;
constexpr int kFirstMarkRole = Qt::UserRole + 1;
const QString kDragMarkFormat = QStringLiteral("application/x-kestrum-list-drag");

// This process and this list: a drag of lines from another window moves nothing here.
QByteArray DragMark(const ProgramListBox* list) {
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(reinterpret_cast<quintptr>(list));
}

int MarkRole(ProgramListBox::Mark mark) {
    return kFirstMarkRole + static_cast<int>(mark);
}

bool Marked(const QModelIndex& index, ProgramListBox::Mark mark) {
    return index.data(MarkRole(mark)).toBool();
}

// Draws the marks over the line as the list draws it. The line about to run gets its colours
// where the line's own are set up, as the base class paints from there.
class MarkDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (Marked(index, ProgramListBox::Mark::Breakpoint)) {
            // At the line's end, or at the list's right edge where the line goes on beyond it.
            const int size = std::max(6, option.rect.height() / 2);
            const int right = std::min(option.rect.right(), VisibleRight(option));
            const QRect dot(right - size - 3, option.rect.center().y() - size / 2, size, size);
            painter->setPen(QPen(Qt::white, 1));
            painter->setBrush(QColor(200, 0, 0));
            painter->drawEllipse(dot);
        }
        if (Marked(index, ProgramListBox::Mark::BeingReplaced)) {
            painter->setPen(
                QPen(QColor(230, 110, 0), 2, Qt::DashLine));  // apart from the selection
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!Marked(index, ProgramListBox::Mark::NextToRun)) return;
        // Readable on the yellow in a dark palette too.
        option->backgroundBrush = QColor::fromRgb(ProgramListBox::kNextToRunColour);
        option->palette.setColor(QPalette::Text, Qt::black);
        option->palette.setColor(QPalette::HighlightedText, Qt::black);
        option->palette.setColor(QPalette::Highlight, QColor(255, 190, 0));
    }

  private:
    static int VisibleRight(const QStyleOptionViewItem& option) {
        const auto* list = qobject_cast<const QAbstractScrollArea*>(option.widget);
        return list != nullptr ? list->viewport()->rect().right() : option.rect.right();
    }
};

// No program line is this long; a line of a file that is (one line of megabytes) shows its
// start, followed by an ellipsis: laying out the whole of it would hold the window for
// seconds at every repaint. The line keeps all its bytes.
constexpr std::size_t kLongestShownCharacters = 1000;

// The bytes of the first `characters` UTF-8 characters of `text`, or all of it.
std::size_t ShownBytes(const std::string& text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++seen > characters) return i;
    }
    return text.size();
}

void SetLine(QListWidgetItem& item, const std::string& text) {
    item.setData(kBytesRole, QByteArray::fromStdString(text));
    const std::size_t shown = ShownBytes(text, kLongestShownCharacters);
    QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(shown));
    if (shown < text.size()) caption += QChar(0x2026);
    item.setText(caption);
}

}  // namespace

ProgramListBox::ProgramListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setItemDelegate(new MarkDelegate(this));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

int ProgramListBox::count() const {
    // Qualified because a plain count() would call this override again without end.
    return QListWidget::count();
}

QListWidgetItem& ProgramListBox::itemAt(int index) const {
    QListWidgetItem* found = (index >= 0 && index < count()) ? item(index) : nullptr;
    if (found == nullptr) throw std::out_of_range("List index out of bounds");
    return *found;
}

std::string ProgramListBox::line(int index) const {
    return itemAt(index).data(kBytesRole).toByteArray().toStdString();
}

void ProgramListBox::insert(int index, const std::string& text) {
    // An index equal to count() is allowed and appends. The check comes before the allocation, so
    // a throw leaks nothing.
    if (index < 0 || index > count()) throw std::out_of_range("List index out of bounds");
    auto* item = new QListWidgetItem;
    SetLine(*item, text);
    insertItem(index, item);
}

void ProgramListBox::remove(int index) {
    // takeItem hands ownership back, hence the delete; itemAt makes a bad index throw instead of
    // removing nothing.
    delete takeItem(row(&itemAt(index)));
}

void ProgramListBox::replace(int index, const std::string& text) {
    SetLine(itemAt(index), text);
}

void ProgramListBox::clear() {
    QListWidget::clear();
}

int ProgramListBox::selected() const {
    if (currentItem() != nullptr && currentItem()->isSelected()) return currentRow();
    const std::vector<int> chosen = chosenLines();
    return chosen.empty() ? -1 : chosen.front();
}

std::vector<int> ProgramListBox::chosenLines() const {
    std::vector<int> chosen;
    for (const QListWidgetItem* item : selectedItems())
        chosen.push_back(row(item));
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

void ProgramListBox::choose(const std::vector<int>& lines) {
    if (lines.empty()) return;
    select(lines.front());
    for (int index : lines) {
        if (index >= 0 && index < count()) item(index)->setSelected(true);
    }
}

void ProgramListBox::move(int from, int to) {
    QListWidgetItem* moving = &itemAt(from);
    takeItem(from);
    if (to < 0 || to > count()) {
        insertItem(from, moving);
        throw std::out_of_range("List index out of bounds");
    }
    insertItem(to, moving);
}

void ProgramListBox::setMark(int index, Mark mark, bool on) {
    QListWidgetItem& line = itemAt(index);
    if (line.data(MarkRole(mark)).toBool() == on) return;
    line.setData(MarkRole(mark), on);
    describeMarks(line);
}

bool ProgramListBox::hasMark(int index, Mark mark) const {
    return itemAt(index).data(MarkRole(mark)).toBool();
}

void ProgramListBox::clearMark(Mark mark) {
    for (int index : linesMarked(mark))
        setMark(index, mark, false);
}

std::vector<int> ProgramListBox::linesMarked(Mark mark) const {
    std::vector<int> marked;
    for (int i = 0; i < count(); ++i) {
        if (hasMark(i, mark)) marked.push_back(i);
    }
    return marked;
}

// A screen reader tells the marks after the line's text.
void ProgramListBox::describeMarks(QListWidgetItem& line) {
    QStringList marks;
    if (line.data(MarkRole(Mark::Breakpoint)).toBool())
        marks << QCoreApplication::translate("app::ProgramListBox", "Breakpoint");
    if (line.data(MarkRole(Mark::NextToRun)).toBool())
        marks << QCoreApplication::translate("app::ProgramListBox", "Runs next");
    if (line.data(MarkRole(Mark::BeingReplaced)).toBool())
        marks << QCoreApplication::translate("app::ProgramListBox", "Being replaced");
    line.setData(Qt::AccessibleDescriptionRole, marks.join(QStringLiteral(", ")));
}

void ProgramListBox::setFooter(QWidget* footer) {
    footer_ = footer;
    placeFooter();
}

void ProgramListBox::placeFooter() {
    if (footer_ == nullptr) return;
    // The lines' width without the footer's room, which only the height takes.
    const int width = viewport()->width();
    const int height = footer_->isHidden()            ? 0
                       : footer_->hasHeightForWidth() ? footer_->heightForWidth(width)
                                                      : footer_->sizeHint().height();
    setViewportMargins(0, 0, 0, height);
    const QRect lines = viewport()->geometry();
    footer_->setGeometry(lines.left(), lines.bottom() + 1, lines.width(), height);
}

void ProgramListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    placeFooter();
}

// In front of the line under the drop, or of the one after it from the line's lower half on;
// never before the start marker, and at the end in front of the end marker.
int ProgramListBox::dropTarget(const QPoint& position) const {
    const QModelIndex under = indexAt(position);
    if (!under.isValid()) return count() - 1;
    const QRect line = visualRect(under);
    const int before = position.y() > line.center().y() ? under.row() + 1 : under.row();
    return std::clamp(before, 1, count() - 1);
}

QMimeData* ProgramListBox::mimeData(const QList<QListWidgetItem*>& items) const {
    QMimeData* carried = QListWidget::mimeData(items);
    if (carried != nullptr) carried->setData(kDragMarkFormat, DragMark(this));
    return carried;
}

QMimeData* ProgramListBox::dragData() const {
    return mimeData(selectedItems());
}

bool ProgramListBox::carriesOwnLines(const QDropEvent& event) const {
    return event.mimeData() != nullptr && event.mimeData()->data(kDragMarkFormat) == DragMark(this);
}

void ProgramListBox::dragEnterEvent(QDragEnterEvent* event) {
    QListWidget::dragEnterEvent(event);
    carriesOwnLines(*event) ? event->accept() : event->ignore();
}

void ProgramListBox::dragMoveEvent(QDragMoveEvent* event) {
    QListWidget::dragMoveEvent(event);
    carriesOwnLines(*event) ? event->accept() : event->ignore();
}

bool ProgramListBox::dropLines(const QMimeData* carried, const QPoint& at) {
    if (carried == nullptr || carried->data(kDragMarkFormat) != DragMark(this)) return false;
    if (onLinesDropped) onLinesDropped(dropTarget(at));
    return true;
}

void ProgramListBox::dropEvent(QDropEvent* event) {
    if (!dropLines(event->mimeData(), event->position().toPoint())) {
        event->ignore();
        return;
    }
    // Copy, as far as the drag knows: the lines were moved here, not to be taken away by it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ProgramListBox::select(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void ProgramListBox::mousePressEvent(QMouseEvent* event) {
    // With three lines, a click in the blank space below selects row 2; an empty list takes the
    // normal path.
    if (count() > 0 && !indexAt(event->position().toPoint()).isValid()) {
        select(count() - 1);
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

// No click, drag or key takes the selection away or leaves the list with none; a Ctrl-click
// takes one line out of several chosen.
QItemSelectionModel::SelectionFlags ProgramListBox::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    const bool deselects = (command.testFlag(QItemSelectionModel::Deselect) &&
                            !command.testFlag(QItemSelectionModel::Select)) ||
                           (command.testFlag(QItemSelectionModel::Toggle) && index.isValid() &&
                            selectionModel()->isSelected(index));
    if (!index.isValid() || (deselects && selectedItems().size() <= 1))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ProgramListBox::scrollToEnd() {
    scrollToBottom();
}

std::vector<std::string> ProgramListBox::lines() const {
    std::vector<std::string> all;
    all.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        all.push_back(line(i));
    return all;
}

}  // namespace app
