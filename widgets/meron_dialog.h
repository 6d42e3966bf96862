// The one dialog base of the program. A dialog is made in code from its resource number; its
// controls are registered under the numbers the commands and tests address them by. It is made
// wide enough for its caption and centres itself on the screen (without clamping: a dialog
// larger than the screen starts off screen),
// answers the help button 300 with its help context, and ends with 1 for OK (control 1) and 0
// for Cancel (control 2).
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <map>

namespace meron {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 300;

class MeronDialog : public QDialog {
  Q_OBJECT

 public:
  MeronDialog(QWidget* parent, int resourceId, const QString& caption);

  int resourceId() const { return resourceId_; }
  virtual int helpContext() const { return 0; }

  void registerControl(int id, QWidget* control);
  QWidget* control(int id) const;
  template <typename T>
  T* control(int id) const {
    return qobject_cast<T*>(control(id));
  }
  // Loads text `textId` into a label, button or edit of the dialog.
  void setControlText(int id, int textId);

  // Runs the dialog modally: 1 for OK, 0 for anything else. Afterwards the window that opened
  // it is the active window again.
  int execute();

  // The position the dialog takes on a screen: centred, integer division, not clamped.
  static QPoint centredOn(const QRect& screen, const QSize& dialog);
  // The width a window needs for its title bar to show `caption` whole: the text in a bold
  // face of the application's font, with room for the icon and the title bar's buttons.
  static int captionWidth(const QString& caption);

  // Gives every caption with an access key ("&Data :") that has no buddy yet the control laid
  // out after it, so that the key reaches that control and the '&' is not shown as it stands.
  static void bindCaptionKeys(QWidget* dialog);

 protected:
  // A row of push buttons; each is registered under its id, OK is the default.
  QHBoxLayout* makeButtonRow(std::initializer_list<std::pair<int, QString>> buttons);
  // What OK does; the validating dialogs check their fields here first.
  virtual void okPressed();
  void showEvent(QShowEvent* event) override;

 private:
  int resourceId_;
  std::map<int, QWidget*> controls_;
  bool placed_ = false;
};

// Dialog 101, the fatal-error message: text `textId` in static 200, `detail` (what the error
// concerns, e.g. the damaged file) on a line of its own below it when given, and a "STOP"
// button.
class MessageDialog : public MeronDialog {
 public:
  MessageDialog(QWidget* parent, int textId, const QString& detail = {});
};

// Dialog 112: a question (text `textId` formatted with `argument`) to confirm with OK.
class ConfirmDialog : public MeronDialog {
 public:
  ConfirmDialog(QWidget* parent, int textId, const QString& argument);
};

}  // namespace meron
