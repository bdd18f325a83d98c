// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that grows with its text from its top-left corner, within a room of its own: a
// text wider than the room (the space up to the next control) is drawn narrower or smaller so
// that all of it stays readable instead of vanishing under its neighbour. A text that is no
// longer current can be shown as such.

#include <QFont>
#include <QLabel>
#include <QString>

namespace ui {

class FittingLabel : public QLabel {
  public:
    explicit FittingLabel(QWidget* parent = nullptr);

    void setRoom(int pixels) { room_ = pixels; }
    int room() const { return room_; }
    // Sets the text, then the font (the parent's, made smaller when the text needs it) and
    // the size that shows it whole.
    void setFittedText(const QString& text);

    // Shows the text as one that is no longer current (italic, in the quiet grey of the
    // window's hints), or as usual again.
    void setStale(bool stale);
    bool isStale() const { return stale_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyStaleLook();
    bool fitsWith(const QFont& font);
    QFont fittedFont(const QFont& normal);

    int room_ = 0;  // 0: no limit
    bool stale_ = false;
};

}  // namespace ui
