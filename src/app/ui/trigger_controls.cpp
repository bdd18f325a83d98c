// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/trigger_controls.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/hint_label.h"
#include "app/ui/plot_overlay.h"
#include "app/ui/widget_text.h"
#include "lab/plot_geometry.h"
#include "lab/value_scale.h"

namespace ui {
namespace {

// Design pixels. The marker's triangle: its tip at the level, its base on the frame's right
// edge.
constexpr int kMarkerWidth = 12;
constexpr int kMarkerHeight = 12;
constexpr int kMarkerRight = lab::kFrameRight - 1;
// The bar sits this far inside the frame's bottom left corner.
constexpr int kBarInset = 3;
constexpr int kBarSpacing = 4;
const QColor kMarkerColor(230, 120, 0);
const QColor kMarkerEdge(90, 45, 0);
constexpr int kLevelStep = 1;
constexpr int kLongLevelStep = 10;
constexpr int kPositionStep = 5;

// The mode box's entries, in the order of its items.
constexpr std::array<lab::TriggerMode, 3> kModes = {
    lab::TriggerMode::Auto, lab::TriggerMode::Normal, lab::TriggerMode::Single};

}  // namespace

TriggerLevelMarker::TriggerLevelMarker(QWidget* parent, double scale)
    : QWidget(parent), scale_(scale) {
    setObjectName(QStringLiteral("TriggerLevelMarker"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeVerCursor);
    place();
}

// Does not call moved_, so the level box can set the marker without the change coming back to it.
void TriggerLevelMarker::setLevel(int level) {
    level_ = std::clamp(level, 0, 255);
    place();
}

int TriggerLevelMarker::tipY() const {
    return lab::ViewValueY(view_, level_);
}

void TriggerLevelMarker::setValueView(const lab::ValueView& view) {
    view_ = view;
    place();
}

// A tip on the frame's top row or its last row already counts as outside.
bool TriggerLevelMarker::levelInView() const {
    const int y = tipY();
    return y > lab::kFrameTop && y < lab::kFrameBottom - 1;
}

void TriggerLevelMarker::place() {
    // The tip is at half the marker's height, so a level drawn at y 200 puts the widget's top at
    // 194.
    const int top = tipY() - kMarkerHeight / 2;
    PlaceAt(*this, {kMarkerRight - kMarkerWidth, top, kMarkerWidth, kMarkerHeight}, scale_);
    update();
}

void TriggerLevelMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset keeps the one pixel outline within the widget instead of cutting it at
    // the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath triangle;
    triangle.moveTo(box.left(), box.center().y());
    triangle.lineTo(box.right(), box.top());
    triangle.lineTo(box.right(), box.bottom());
    triangle.closeSubpath();
    painter.setPen(QPen(hasFocus() ? QColor(0, 0, 0) : kMarkerEdge, hasFocus() ? 2 : 1));
    painter.setBrush(kMarkerColor);
    painter.drawPath(triangle);
}

int TriggerLevelMarker::levelAtPanelY(double widgetY) const {
    // The pointer's y counts from the marker, which itself moves during a drag, so the marker's
    // own y is added before scaling back. With the marker at 290, the pointer at 10 and a scale of
    // 1.5, the design y is 200.
    const double designY = (y() + widgetY) / scale_;
    const auto level = static_cast<int>(std::lround(lab::CountsAtViewY(view_, designY)));
    return std::clamp(level, 0, lab::kMaxCount);
}

// Compares after setLevel has clamped: Page Up at 250 reports 255, and a further Up at 255 reports
// nothing.
void TriggerLevelMarker::moveByUser(int level) {
    const int before = level_;
    setLevel(level);
    if (level_ != before && moved_) RunGuarded([this] { moved_(level_); });
}

// A press only takes the focus and leaves the level alone; the level follows once the pointer
// moves. Accepting the event keeps the press from going on to the panel.
void TriggerLevelMarker::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TriggerLevelMarker::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) == 0) return QWidget::mouseMoveEvent(event);
    moveByUser(levelAtPanelY(event->position().y()));
    event->accept();
}

void TriggerLevelMarker::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            moveByUser(level_ + kLevelStep);
            return;
        case Qt::Key_Down:
            moveByUser(level_ - kLevelStep);
            return;
        case Qt::Key_PageUp:
            moveByUser(level_ + kLongLevelStep);
            return;
        case Qt::Key_PageDown:
            moveByUser(level_ - kLongLevelStep);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

TriggerControls::TriggerControls(QWidget* panel, double scale, PlotOverlay& overlay)
    : QObject(panel), scale_(scale) {
    // Comes first because the marker takes its starting level from the level box built here.
    buildBar(panel);
    marker_ = new TriggerLevelMarker(panel, scale);
    marker_->setLevel(levelBox_->value());
    marker_->setToolTip(tr("Trigger level: drag it up or down"));
    marker_->setAccessibleName(tr("Trigger level"));
    // The level box holds the level that settings() reads, so a drag goes through it. Its
    // valueChanged then sets the marker to the level it already has, which calls nothing back, and
    // the round ends.
    marker_->onMoved([this](int level) { levelBox_->setValue(level); });
    connect(levelBox_, &QSpinBox::valueChanged, marker_, [this](int level) {
        RunGuarded([this, level] {
            marker_->setLevel(level);
            showParts();
        });
    });

    waitingHint_ = new HintLabel(tr("Waiting for the trigger (Esc stops)"), HintLabel::Look::Boxed,
                                 scale, panel);
    waitingHint_->setObjectName(QStringLiteral("TriggerWaitHint"));
    waitingHint_->setAccessibleName(waitingHint_->text());
    overlay.addLabel(*waitingHint_, OverlayPlace::Centre);
    // The geometry is read when the overlay calls this, so it follows each placeBar().
    overlay.addFixedParts(*bar_, [this] { return std::vector<QRect>{bar_->geometry()}; });
    showParts();
}

void TriggerControls::buildBar(QWidget* panel) {
    bar_ = new QFrame(panel);
    bar_->setObjectName(QStringLiteral("TriggerBar"));
    bar_->setFrameShape(QFrame::StyledPanel);
    bar_->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(bar_);
    const int spacing = ScaledPixels(kBarSpacing, scale_);
    layout->setContentsMargins(spacing, spacing / 2, spacing, spacing / 2);
    layout->setSpacing(spacing);

    auto* title = new QLabel(tr("Trigger"), bar_);
    title->setToolTip(
        tr("The trigger starts each sweep where the chosen trace crosses the level "
           "on the chosen edge; \"Trigger\" in the plot's menu switches it off"));
    layout->addWidget(title);
    modeBox_ = new QComboBox(bar_);
    modeBox_->setObjectName(QStringLiteral("TriggerMode"));
    // The order must match kModes, which settings() indexes with this box's current index.
    modeBox_->addItems({tr("Auto"), tr("Normal"), tr("Single")});
    modeBox_->setCurrentIndex(1);
    modeBox_->setAccessibleName(tr("Trigger mode"));
    modeBox_->setToolTip(
        tr("Auto: free-runs when no edge comes within a sweep. Normal: waits for an edge. "
           "Single: one triggered sweep, then the plot stops"));
    layout->addWidget(modeBox_);
    edgeBox_ = new QComboBox(bar_);
    edgeBox_->setObjectName(QStringLiteral("TriggerEdge"));
    // Falling must stay second: settings() takes index 1 as falling and anything else as rising.
    edgeBox_->addItems({tr("Rising"), tr("Falling")});
    edgeBox_->setAccessibleName(tr("Trigger edge"));
    edgeBox_->setToolTip(
        tr("The edge that starts a sweep: the trace rising or falling through "
           "the level"));
    layout->addWidget(edgeBox_);
    traceBox_ = new QComboBox(bar_);
    traceBox_->setObjectName(QStringLiteral("TriggerTrace"));
    traceBox_->setAccessibleName(tr("Trigger trace"));
    traceBox_->setToolTip(tr("The trace whose edge starts a sweep"));
    layout->addWidget(traceBox_);
    levelBox_ = new QSpinBox(bar_);
    levelBox_->setObjectName(QStringLiteral("TriggerLevel"));
    levelBox_->setRange(0, 255);
    levelBox_->setValue(128);
    levelBox_->setPrefix(tr("Level "));
    levelBox_->setAccessibleName(tr("Trigger level"));
    levelBox_->setToolTip(
        tr("The level the trace crosses, 0 to 255; the marker at the plot's "
           "right edge shows it and can be dragged"));
    layout->addWidget(levelBox_);
    positionBox_ = new QSpinBox(bar_);
    positionBox_->setObjectName(QStringLiteral("TriggerPosition"));
    positionBox_->setRange(0, lab::kMaxPretriggerPercent);
    positionBox_->setSingleStep(kPositionStep);
    positionBox_->setValue(10);
    positionBox_->setSuffix(tr(" % before"));
    positionBox_->setAccessibleName(tr("Share of the sweep before the trigger point"));
    positionBox_->setToolTip(tr("How much of the sweep shows what came before the trigger point"));
    layout->addWidget(positionBox_);
    // Fills the box before any run has begun, so that it has a trace to choose and the bar has its
    // size.
    setTraceNames(lab::TraitsOf(lab::PlotMode::Ad012));
    // Fits the bar again after the user picks another trace. setTraceNames() blocks this signal,
    // so modeBegins() calls placeBar() itself.
    connect(traceBox_, &QComboBox::currentIndexChanged, bar_,
            [this] { RunGuarded([this] { placeBar(); }); });
    placeBar();
}

// Holds the bottom left corner in place; a bar that needs more room grows to the right and
// upwards.
void TriggerControls::placeBar() {
    bar_->adjustSize();
    const QSize size = bar_->sizeHint();
    const int left = ScaledPixels(lab::kFrameLeft + kBarInset, scale_);
    const int bottom = ScaledPixels(lab::kFrameBottom - kBarInset, scale_);
    bar_->setGeometry(left, bottom - size.height(), size.width(), size.height());
}

QAction* TriggerControls::addMenuEntry(QMenu& menu) {
    menuEntry_ = menu.addAction(tr("Trigger"));
    menuEntry_->setObjectName(QStringLiteral("TriggerMenuEntry"));
    menuEntry_->setCheckable(true);
    // Set before the connection is made, so that taking over the present state does not run
    // setOn().
    menuEntry_->setChecked(on_);
    connect(menuEntry_, &QAction::toggled, this,
            [this](bool on) { RunGuarded([this, on] { setOn(on); }); });
    return menuEntry_;
}

void TriggerControls::setOn(bool on) {
    on_ = on;
    // Checking the entry emits toggled, which enters setOn() once more; by then the entry agrees
    // with `on`, so it goes no deeper.
    if (menuEntry_ != nullptr && menuEntry_->isChecked() != on) menuEntry_->setChecked(on);
    // Switching off ends the hint at once; switching on does not bring it back, only showWaiting()
    // does.
    if (!on) waitingHint_->hide();
    showParts();
}

// The one place that decides what shows, from on_, bitMode_ and the marker's view. Whatever
// changes one of these, or the level, must call it afterwards.
void TriggerControls::showParts() {
    bar_->setVisible(on_);
    levelBox_->setEnabled(!bitMode_);
    marker_->setVisible(on_ && !bitMode_ && marker_->levelInView());
}

void TriggerControls::setValueView(const lab::ValueView& view) {
    marker_->setValueView(view);
    showParts();
}

lab::TriggerSettings TriggerControls::settings() const {
    if (!on_) return {};
    // An empty box has the index -1, which would become a huge array index when cast; it counts as
    // the first entry instead.
    return {.mode = kModes[static_cast<std::size_t>(std::max(0, modeBox_->currentIndex()))],
            .edge = edgeBox_->currentIndex() == 1 ? lab::TriggerEdge::Falling
                                                  : lab::TriggerEdge::Rising,
            .trace = std::max(0, traceBox_->currentIndex()),
            .level = levelBox_->value(),
            .pretriggerPercent = positionBox_->value()};
}

// Keeps the choice by its position, not by its name: the third trace stays the third in a mode
// with three or more, and falls back to the first in a mode with two.
void TriggerControls::setTraceNames(const lab::PlotModeTraits& modeRow) {
    const int chosen = std::max(0, traceBox_->currentIndex());
    const int count = lab::TriggerTraceCount(modeRow);
    // Clearing and refilling would otherwise emit index changes and place the bar around a
    // half-filled box.
    QSignalBlocker quiet(traceBox_);
    traceBox_->clear();
    for (int trace = 0; trace < count; ++trace)
        traceBox_->addItem(Utf8Text(modeRow.traceNames[static_cast<std::size_t>(trace)]));
    traceBox_->setCurrentIndex(chosen < count ? chosen : 0);
}

void TriggerControls::modeBegins(const lab::PlotModeTraits& modeRow) {
    // A mode that cannot trigger leaves the names, the choice and bitMode_ as the last mode that
    // could had them.
    if (!lab::CanTrigger(modeRow)) return;
    bitMode_ = modeRow.style == lab::TraceStyle::BitSteps;
    setTraceNames(modeRow);
    placeBar();
    showParts();
}

void TriggerControls::showWaiting(bool waiting) {
    // A wait reported while the trigger is off shows no hint.
    waitingHint_->setVisible(waiting && on_);
}

}  // namespace ui
