// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture drawn from an SVG file, shown at its own size times the window's scale with its
// top-left corner at the widget's, and cut off at the widget's bounds; the rest of the
// widget is transparent. It is rendered from the vector drawing at the screen's real pixel
// size, so it stays sharp at any density. The file is read when the picture is first needed.
// A picture shown is drawn over its siblings, also over those created after it. While it has
// the keyboard focus, a ring along its edge shows it (focus_ring.h).

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

class QSvgRenderer;

namespace ui {

// The picture in `file` with each of its texts in the window's language, where the
// translation has it (the help pictures' words are marked in app/help_picture_words.h);
// without a translation, the file's bytes as they are. Empty when the file does not open.
QByteArray TranslatedSvg(const QString& file);

class SvgPicture : public QWidget {
  public:
    // `scale` is the window's design scale (DesignScale: logical dpi / 120). A file that is
    // missing or no SVG shows nothing.
    SvgPicture(const QString& file, double scale, QWidget* parent);
    ~SvgPicture() override;

    bool isLoaded();
    // The picture's own size in design pixels (its SVG size); invalid when not loaded.
    QSize designSize();
    // The picture as it is painted: its own size times the scale, in real pixels, its device
    // pixel ratio set so that it paints 1:1.
    const QImage& rendering();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QSvgRenderer& renderer();

    QString file_;
    double scale_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QImage rendering_;
};

}  // namespace ui
