// The toolbar across the top of the frame. It has no buttons of its own: every analysis window
// registers the buttons it uses (AddButtons / RemoveButtons, counted, so a button shared by
// several windows exists once) and shows its own set while it is active (ShowButtons). A click is
// forwarded to the active MDI child as window message 1034 with the button's id.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace meron {

class ToolButton : public QAbstractButton {
 public:
  ToolButton(int commandId, QWidget* parent);
  int commandId() const { return commandId_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  QSize sizeHint() const override;

 private:
  int commandId_;
  QPixmap normal_, pressed_, focused_;
};

class Toolbar : public QWidget {
 public:
  static constexpr int kHeight = 22;
  static constexpr int kSlotWidth = 26;

  // `activeChild` gives the window a click is forwarded to (null: none).
  Toolbar(QWidget* parent, std::function<QObject*()> activeChild);
  ~Toolbar() override;

  void AddButtons(int count, const std::int16_t* ids);
  void RemoveButtons(int count, const std::int16_t* ids);
  void ShowButtons(int count, const std::int16_t* ids);
  void HideButtons();

  // The button registered under `id`, or null.
  ToolButton* button(int id) const;
  int useCount(int id) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Entry {
    std::int16_t commandId;
    std::int16_t useCount;
    ToolButton* window;
  };
  Entry* find(int id) const;
  void clicked(int id);

  std::vector<std::unique_ptr<Entry>> registry_;
  int slot_ = 0;
  std::function<QObject*()> activeChild_;
};

}  // namespace meron
