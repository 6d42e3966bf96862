// The info floater: a small black window inside a chart pane that shows the values at the
// cursor. The user drags it by any part of its body; the host places it at the pane's top right
// when it opens and, when the pane changes size, keeps it in that corner as long as it stands
// there, else inside the pane. All floaters are
// switched on and off together by the setting "Okienko".
//
// InfoFloaterHost is the window's side: it opens and closes the floater, keeps the cursor the
// floater shows and moves the pane's cursor with it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "analysis/framework/ui/chart_window.h"
#include "platform/drawing_surface.h"

namespace meron {

class CursorDrawArea;

class InfoFloater : public QWidget {
 public:
  static constexpr int kWidth = 100;

  // `lines` and `labelWidth` are the concrete floater's.
  InfoFloater(int lines, int labelWidth);

  int lineHeight() const;
  int labelWidth() const { return labelWidth_; }

  // Shows the values at cursor position `index`.
  virtual void showIndex(int index);
  // Adjusts to a new range of cursor positions; answers the position to show.
  virtual int setRange(int first, int last) = 0;
  // The window's data were shown anew.
  virtual void dataChanged() {}
  // Repaints the value column only.
  void invalidateValues();

 protected:
  // Writes the lines; the frame, background and white text colour are set.
  virtual void paintLines(DrawingSurface& dc) = 0;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int labelWidth_;
  bool dragging_ = false;
  QPoint grip_;
};

// What the host asks of its window.
class FloaterWindow {
 public:
  virtual ~FloaterWindow() = default;
  virtual int initialCursor() const { return 0; }
  // A new floater for the window's current parameters, or null for a window without one.
  virtual InfoFloater* createFloater() { return nullptr; }
  virtual void cursorRange(int* first, int* last) const = 0;
};

class InfoFloaterHost : public InfoFloaterControl {
 public:
  InfoFloaterHost(FloaterWindow& owner, CursorDrawArea& pane);
  ~InfoFloaterHost() override;

  // Where the setting "Okienko" comes from; by default the window host's.
  void setSettingSource(std::function<bool()> infoWindowOn) {
    settingOn_ = std::move(infoWindowOn);
  }

  void setup() override;
  void open(int x, int y);
  void settingChanged() override;
  void cursorMoved(int index) override;
  // Left and Right step one position, PageUp and PageDown a screen (the range the window shows),
  // Home and End go to its ends; the cursor stays within the range. Only with a floater open,
  // as for the mouse: without one there is no cursor.
  bool cursorKey(int key) override;
  void refresh() override;
  // After the window's size changed; nothing while it is minimised.
  void sized(bool minimised);
  void sized() override { sized(false); }
  bool save(int* x, int* y) override;
  void restore(int x, int y) override { open(x, y); }

  InfoFloater* floater() const { return floater_; }
  int cursor() const { return cursor_; }
  bool enabled = true;
  int minTop = 0;

 private:
  static constexpr int kTopRight = -1000;
  void place(bool topRight);
  void close();
  bool settingOn() const { return settingOn_ && settingOn_(); }

  FloaterWindow& owner_;
  CursorDrawArea& pane_;
  std::function<bool()> settingOn_;
  int cursor_ = -1;
  // The pane width the floater was last placed for; a floater at that width's top right corner
  // keeps to the corner when the pane changes size (tile, cascade, a new window size).
  int placedForWidth_ = 0;
  QPointer<InfoFloater> floater_;
};

}  // namespace meron
