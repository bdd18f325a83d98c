// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/svg_picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cmath>

#include "app/ui/focus_ring.h"

namespace ui {

// Reads an SVG, swaps the words of its text elements for their translations, and paints the result
// through an image kept between paints. The renderer is built on the first call that needs it;
// size, image and painting each ask isLoaded() first, so a file that does not open or parse yields
// an empty picture. The image is drawn anew only when its pixel size or the screen's pixel ratio
// changes.
QByteArray TranslatedSvg(const QString& file) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) return {};
    const QString svg = QString::fromUtf8(source.readAll());
    // Matches only text elements without child elements: the words stop at the first "<", so text
    // split into tspans stays untranslated.
    static const QRegularExpression text(QStringLiteral("<text\\b[^>]*>([^<]*)</text>"));
    QString translated;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : text.globalMatch(svg)) {
        // Copies up to the words only, so the opening tag keeps its attributes; the closing tag
        // follows with the next piece or the tail.
        translated += svg.mid(copied, match.capturedStart(1) - copied);
        const QString words = match.captured(1);
        const QString shown =
            QCoreApplication::translate("ui::HelpPictures", words.toUtf8().constData());
        // A text without a translation stays as the file writes it, its entities (&lt;) too.
        translated += shown == words ? words : shown.toHtmlEscaped();
        copied = match.capturedEnd(1);
    }
    translated += svg.mid(copied);
    return translated.toUtf8();
}

SvgPicture::SvgPicture(const QString& file, double scale, QWidget* parent)
    : QWidget(parent), file_(file), scale_(scale) {}

SvgPicture::~SvgPicture() = default;

QSvgRenderer& SvgPicture::renderer() {
    // The words are translated once, here; a later change of language does not reach a renderer
    // already built.
    if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(TranslatedSvg(file_));
    return *renderer_;
}

bool SvgPicture::isLoaded() {
    return renderer().isValid();
}

QSize SvgPicture::designSize() {
    return isLoaded() ? renderer().defaultSize() : QSize();
}

const QImage& SvgPicture::rendering() {
    if (!isLoaded()) return rendering_;
    const double pixelRatio = devicePixelRatioF();
    const QSize size = designSize();
    // A width of 100 at scale 1.5 and pixel ratio 2 gives 300 pixels.
    const QSize pixels(static_cast<int>(std::lround(size.width() * scale_ * pixelRatio)),
                       static_cast<int>(std::lround(size.height() * scale_ * pixelRatio)));
    if (rendering_.size() == pixels && rendering_.devicePixelRatio() == pixelRatio)
        return rendering_;
    rendering_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    rendering_.fill(Qt::transparent);
    QPainter painter(&rendering_);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    renderer().render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    // Set only after painting: earlier, the painter would count in logical units and the target of
    // `pixels` size would overrun the image.
    rendering_.setDevicePixelRatio(pixelRatio);
    return rendering_;
}

void SvgPicture::paintEvent(QPaintEvent* /*event*/) {
    if (!isLoaded()) return;
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.drawImage(QPointF(0, 0), rendering());
    // Along the picture's own edge, inside it: the strips of the widget beside and below the
    // picture stay the panel's.
    if (hasFocus())
        DrawFocusRing(painter, QRectF(QPointF(0, 0), rendering_.deviceIndependentSize()), scale_);
}

void SvgPicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SvgPicture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void SvgPicture::showEvent(QShowEvent* event) {
    raise();
    QWidget::showEvent(event);
}

}  // namespace ui
