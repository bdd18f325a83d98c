// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_viewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "lab/answered_samples.h"
#include "lab/kept_sweep_drawing.h"
#include "lab/plot_geometry.h"
#include "lab/sweep_duration.h"

namespace ui {
namespace {

// One notch of the wheel zooms by this much.
constexpr double kZoomPerNotch = 1.25;
constexpr double kAnglePerNotch = 120;
// Logical pixels the pointer moves with the button held before a click becomes a drag.
constexpr int kDragStart = 3;

// The frame's left and right edges, drawn again over a zoomed sweep cut off at them.
void DrawFrameSides(lab::DrawingSurface& surface) {
    surface.setPenWidth(1);
    surface.setPenColor(lab::kBlack);
    surface.moveTo(lab::kFrameLeft, lab::kFrameTop);
    surface.lineTo(lab::kFrameLeft, lab::kFrameBottom);
    surface.moveTo(lab::kFrameRight - 1, lab::kFrameTop);
    surface.lineTo(lab::kFrameRight - 1, lab::kFrameBottom);
}

}  // namespace

PlotViewer::PlotViewer(PlotCanvas& canvas, lab::LastCycle& kept)
    : canvas_(canvas),
      kept_(kept),
      viewCanvas_(std::make_unique<PlotCanvas>(canvas.parentWidget(), canvas.scale())),
      overlay_(std::make_unique<PlotOverlay>(canvas.parentWidget(), canvas.scale())) {
    viewCanvas_->setObjectName(QStringLiteral("PlotViewCanvas"));
    viewCanvas_->setAttribute(Qt::WA_TransparentForMouseEvents);
    viewCanvas_->stackUnder(overlay_.get());
    viewCanvas_->hide();
    overlay_->setObjectName(QStringLiteral("PlotOverlay"));
    canvas_.setMouseTracking(true);
    canvas_.installEventFilter(this);
}

PlotViewer::~PlotViewer() {
    canvas_.removeEventFilter(this);
}

void PlotViewer::runBegins() {
    ++runs_;
    opened_ = false;
    view_ = {};
    viewCanvas_->hide();
    overlay_->setSweepTime({});
}

void PlotViewer::runEnds() {
    runs_ = std::max(0, runs_ - 1);
}

// Nothing to do while nothing is shown, so that a plain run costs nothing more (the sweep's
// time is two numbers compared).
void PlotViewer::sweepDone() {
    if (cursors_.any()) refreshCursors();
    if (measurementsShown_) refreshStrip();
    refreshSweepTime();
}

void PlotViewer::showOpened(lab::SampleRecord record) {
    kept_.keep(std::move(record));
    opened_ = true;
    view_ = {};
    redrawView();
    refreshStrip();
    refreshSweepTime();
}

void PlotViewer::setMeasurementsShown(bool shown) {
    measurementsShown_ = shown;
    refreshStrip();
}

void PlotViewer::clearCursors() {
    cursors_.clear();
    cursorsBeforeClick_.clear();
    refreshCursors();
}

void PlotViewer::resetView() {
    setView({});
}

QImage PlotViewer::seenPicture(const std::vector<QWidget*>& alsoShown) const {
    QImage picture = canvas_.image().copy();
    picture.setDevicePixelRatio(canvas_.image().devicePixelRatio());
    QPainter painter(&picture);
    if (viewCanvas_->isVisible()) painter.drawImage(QPointF(0, 0), viewCanvas_->image());
    std::vector<QWidget*> layers = alsoShown;
    layers.push_back(overlay_.get());
    for (QWidget* layer : layers) {
        if (layer != nullptr && layer->isVisible())
            layer->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return picture;
}

const lab::PlotModeSpec* PlotViewer::keptMode() const {
    return lab::SpecOfCaption(kept_.record().mode);
}

bool PlotViewer::zoomable() const {
    const lab::PlotModeSpec* mode = keptMode();
    return !running() && mode != nullptr && lab::CanZoom(*mode) && !kept_.record().rows.empty();
}

QPoint PlotViewer::designPoint(QPointF widgetPoint) const {
    const double scale = canvas_.scale();
    return {static_cast<int>(std::floor(widgetPoint.x() / scale)),
            static_cast<int>(std::floor(widgetPoint.y() / scale))};
}

// The pointer in design pixels as NearestSample takes it: the centre of the screen pixel
// under it, whole numbers at a design pixel's centre. A sample is drawn centred on its
// design pixel, which covers the screen pixels whose centres lie in it.
QPointF PlotViewer::pointedAt(QPointF widgetPoint) const {
    const double ratio = canvas_.devicePixelRatioF();
    const double scale = canvas_.scale();
    const auto centre = [ratio, scale](double logical) {
        return (std::floor(logical * ratio) + 0.5) / ratio / scale - 0.5;
    };
    return {centre(widgetPoint.x()), centre(widgetPoint.y())};
}

bool PlotViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &canvas_) return false;
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            mouseMoved(mouse->position(), (mouse->buttons() & Qt::LeftButton) != 0);
            return false;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                pressedAt_ = mouse->position().toPoint();
                dragX_ = designPoint(mouse->position()).x();
                dragging_ = false;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            if (!dragging_ && !releaseEndsDoubleClick_) clicked(mouse->position());
            releaseEndsDoubleClick_ = false;
            pressedAt_.reset();
            dragging_ = false;
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) doubleClicked();
            return true;
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            wheeled(wheel->position(), wheel->angleDelta().y());
            return true;
        }
        case QEvent::Leave:
        case QEvent::ContextMenu:
            overlay_->setHover({}, {}, std::nullopt);
            return false;
        default:
            return false;
    }
}

void PlotViewer::mouseMoved(QPointF at, bool leftHeld) {
    if (leftHeld && pressedAt_ && zoomable() &&
        (dragging_ || (at.toPoint() - *pressedAt_).manhattanLength() >= kDragStart)) {
        dragging_ = true;
        const int x = designPoint(at).x();
        const lab::PlotModeSpec* mode = keptMode();
        setView(lab::PannedBy(*mode, view_, x - dragX_));
        dragX_ = x;
    }
    hoverAt(at);
}

void PlotViewer::clicked(QPointF at) {
    const lab::PlotModeSpec* mode = keptMode();
    if (mode == nullptr || !lab::CanZoom(*mode)) return;
    const QPointF pointed = pointedAt(at);
    const int index = lab::NearestShownSample(kept_.record(), *mode, view_, pointed.x(), pointed.y());
    if (index < 0) return;
    cursorsBeforeClick_ = cursors_;
    cursors_.place(index);
    refreshCursors();
}

void PlotViewer::doubleClicked() {
    releaseEndsDoubleClick_ = true;
    cursors_ = cursorsBeforeClick_;
    refreshCursors();
    resetView();
}

void PlotViewer::wheeled(QPointF at, int angle) {
    if (!zoomable() || angle == 0) return;
    const double factor = std::pow(kZoomPerNotch, angle / kAnglePerNotch);
    setView(lab::ZoomedAround(*keptMode(), view_, factor, designPoint(at).x()));
    hoverAt(at);
}

void PlotViewer::hoverAt(QPointF at) {
    const lab::PlotModeSpec* mode = keptMode();
    const lab::SampleRecord& record = kept_.record();
    if (mode == nullptr) return;
    const QPointF pointed = pointedAt(at);
    const int index = lab::NearestShownSample(record, *mode, view_, pointed.x(), pointed.y());
    if (index < 0) {
        overlay_->setHover({}, {}, std::nullopt);
        return;
    }
    const lab::SampleRow& row = record.rows[static_cast<std::size_t>(index)];
    std::optional<QPoint> mark;
    if (mode->style == lab::TraceStyle::XyCurve) {
        mark = QPoint(lab::XyX(row.traces[1]), lab::ValueY(row.traces[0]));
    } else if (mode->style != lab::TraceStyle::BitSteps && row.answered(0)) {
        mark = QPoint(lab::ViewX(*mode, view_, index), lab::ValueY(row.traces[0]));
    }
    overlay_->setHover(SampleTexts(record, *mode, index), designPoint(at), mark);
}

void PlotViewer::setView(const lab::PlotView& view) {
    if (view == view_) return;
    view_ = view;
    redrawView();
    refreshCursors();
}

void PlotViewer::redrawView() {
    if (view_.isFixed() && !opened_) {
        viewCanvas_->hide();
        return;
    }
    lab::DrawKeptSweep(kept_.record(), view_, *viewCanvas_);
    if (!view_.isFixed()) {
        viewCanvas_->clearOutside(lab::kFrameLeft + 1, lab::kFrameRight - 1);
        DrawFrameSides(*viewCanvas_);
    }
    viewCanvas_->show();
}

void PlotViewer::refreshCursors() {
    const lab::PlotModeSpec* mode = keptMode();
    if (!cursors_.any() || mode == nullptr) {
        overlay_->setCursors(std::nullopt, std::nullopt, {});
        return;
    }
    const auto xOf = [&](std::optional<int> index) -> std::optional<int> {
        if (!index) return std::nullopt;
        return lab::ViewX(*mode, view_, *index);
    };
    overlay_->setCursors(xOf(cursors_.first()), xOf(cursors_.second()),
                         CursorTexts(lab::ReadCursors(cursors_, kept_.record()), *mode));
}

void PlotViewer::refreshStrip() {
    const lab::PlotModeSpec* mode = keptMode();
    if (!measurementsShown_ || mode == nullptr) {
        overlay_->setStrip({}, false);
        return;
    }
    std::vector<ReadoutLine> strip = MeasurementTexts(lab::MeasureSweep(kept_.record()), *mode);
    AddAnswerTexts(strip, kept_.record(), *mode);
    overlay_->setStrip(std::move(strip), mode->style == lab::TraceStyle::BitSteps);
}

void PlotViewer::refreshSweepTime() {
    const std::optional<lab::SweepDuration> offGrid = lab::DurationOffGrid(kept_.record());
    overlay_->setSweepTime(offGrid ? SweepTimeTexts(*offGrid) : std::vector<ReadoutLine>{});
}

}  // namespace ui
