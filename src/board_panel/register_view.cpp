// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/register_view.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QStringList>

namespace board_panel {
namespace {

// Shows a board snapshot's registers, return stack and run state as text in labels. The
// constructor builds the grid once and keeps pointers to the value labels, which stay blank until
// the first refresh. Each refresh formats the snapshot through ByteText, StackText and StateText
// and hands the results to setIfChanged. The labels themselves hold what was last shown, so no
// earlier snapshot is kept for comparison.
constexpr std::array<const char*, 4> kRegisterNames{"A", "B", "C", "D"};

QLabel* ValueLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString StackText(const board::BoardSnapshot& snapshot) {
    if (snapshot.stackDepth == 0) return RegisterView::tr("empty");
    QStringList addresses;
    // Limits the count to the array's size, so a larger reported depth cannot index past its end.
    const std::size_t depth = std::min(snapshot.stackDepth, snapshot.stack.size());
    // Testing before the decrement lets an unsigned index count down to 0 without wrapping: a
    // depth of 3 visits 2, 1, 0.
    for (std::size_t i = depth; i-- > 0;)  // the return taken next comes first
        addresses << QString::number(snapshot.stack[i]);
    return addresses.join(QStringLiteral(", "));
}

}  // namespace

QString ByteText(std::uint8_t value) {
    // Pads the hex to two digits, so 12 becomes "0C"; the width of 3 below pads the decimal with
    // spaces, which keeps values aligned in the fixed font.
    const QString hex = QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("%1 (0x%2)").arg(value, 3).arg(hex);
}

QString StateText(board::RunState state) {
    switch (state) {
        case board::RunState::Stopped:
            return RegisterView::tr("Stopped");
        case board::RunState::Running:
            return RegisterView::tr("Running");
        case board::RunState::Paused:
            return RegisterView::tr("Paused");
        case board::RunState::WaitingForInput:
            return RegisterView::tr("Waiting for input");
    }
    // A state the switch does not list gives an empty text. Leaving out a default lets the
    // compiler warn when a state is added.
    return {};
}

RegisterView::RegisterView(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {  // A and B on the first row, C and D on the second
        const int row = i / 2;
        // Each register takes two columns, caption then value: for i = 3 the caption goes to row
        // 1, column 2 and the value to column 3.
        const int column = (i % 2) * 2;
        grid->addWidget(new QLabel(QString::fromLatin1(kRegisterNames[i]), this), row, column);
        registers_[i] = ValueLabel(QStringLiteral("register") + kRegisterNames[i], this);
        grid->addWidget(registers_[i], row, column + 1);
    }
    grid->addWidget(new QLabel(tr("Stack"), this), 2, 0);
    stack_ = ValueLabel(QStringLiteral("returnStack"), this);
    stack_->setToolTip(tr("Return addresses, the next one first"));
    grid->addWidget(stack_, 2, 1, 1, 3);
    grid->addWidget(new QLabel(tr("State"), this), 3, 0);
    state_ = ValueLabel(QStringLiteral("runState"), this);
    grid->addWidget(state_, 3, 1, 1, 3);
    // Only the value columns stretch, so extra width goes to the values and the captions stay
    // narrow.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void RegisterView::refresh(const board::BoardSnapshot& snapshot) {
    // The order must match kRegisterNames, since the index alone ties a value to its caption.
    const std::array<std::uint8_t, 4> values{snapshot.a, snapshot.b, snapshot.c, snapshot.d};
    for (int i = 0; i < 4; ++i)
        setIfChanged(registers_[i], ByteText(values[i]));
    setIfChanged(stack_, StackText(snapshot));
    setIfChanged(state_, StateText(snapshot.state));
}

void RegisterView::setIfChanged(QLabel* label, const QString& text) {
    // Leaving an unchanged label alone lets text the user has selected in it stay selected across
    // refreshes.
    if (label->text() != text) label->setText(text);
}

}  // namespace board_panel
