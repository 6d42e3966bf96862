/*
 * Builds dialogs in code and gives them shared behaviour: numbered controls, a standard button
 * row, placement on first show and a modal run that returns 1 or 0. A derived constructor creates
 * its controls, registers them and lays them out; the first show then links captions to controls,
 * fixes the size and centres the window. Clicks on OK and Help reach virtual methods, which is
 * where a derived dialog changes what happens. The message and confirmation dialogs at the end are
 * built this way.
 */
#include "widgets/meron_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "util/messages.h"
#include "widgets/help_viewer.h"

namespace meron {

MeronDialog::MeronDialog(QWidget* parent, int resourceId, const QString& caption)
    : QDialog(parent), resourceId_(resourceId) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("dialog%1").arg(resourceId));
}

// The map holds plain pointers and does not own the controls. Registering an id twice leaves the
// later control to be found under it.
void MeronDialog::registerControl(int id, QWidget* control) {
  controls_[id] = control;
  control->setProperty("controlId", id);
}

QWidget* MeronDialog::control(int id) const {
  auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

// An id that is not registered, or a control of another kind, fails all three casts and nothing is
// set.
void MeronDialog::setControlText(int id, int textId) {
  QString text = QString::fromStdString(LoadText(textId));
  QWidget* target = control(id);
  if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    button->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
    edit->setText(text);
  }
}

int MeronDialog::execute() {
  // Modal to the frame only: the help window, a window of its own, must stay usable while the
  // dialog that asked for it is open.
  if (parentWidget() != nullptr) setWindowModality(Qt::WindowModal);
  const int result = exec() == QDialog::Accepted ? 1 : 0;
  // The window that opened the dialog takes the keyboard back. Left to the window manager, a
  // dialog closed right after one it opened itself (the delete dialog after its confirmation)
  // left no window of the program active, and every key went nowhere.
  if (QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
      owner != nullptr && owner->isVisible())
    owner->activateWindow();
  return result;
}

// On a 1920 x 1080 screen at the origin, a 400 x 300 dialog goes to (760, 390); one 2000 wide gets
// x = -40.
QPoint MeronDialog::centredOn(const QRect& screen, const QSize& dialog) {
  return QPoint(screen.x() + (screen.width() - dialog.width()) / 2,
                screen.y() + (screen.height() - dialog.height()) / 2);
}

int MeronDialog::captionWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + 120;
}

// The row is returned without a parent, so the caller must add it to a layout, which takes it
// over. An id other than OK, Cancel or Help gets no click handler here; the caller connects it
// through control().
QHBoxLayout* MeronDialog::makeButtonRow(std::initializer_list<std::pair<int, QString>> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (const auto& [id, text] : buttons) {
    auto* button = new QPushButton(text, this);
    registerControl(id, button);
    // An auto-default button would become the default on taking the focus; switched off, Enter
    // stays with OK.
    button->setAutoDefault(false);
    if (id == kIdOk) {
      button->setDefault(true);
      // The virtual call is made at the click, not while the base or derived constructor runs, so
      // an override is reached.
      connect(button, &QPushButton::clicked, this, [this] { okPressed(); });
    } else if (id == kIdCancel) {
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
    } else if (id == kIdHelp) {
      connect(button, &QPushButton::clicked, this, [this] { ShowHelpPage(helpContext()); });
    }
    row->addWidget(button);
  }
  row->addStretch(1);
  return row;
}

void MeronDialog::okPressed() { accept(); }

namespace {

// A doubled '&' stands for a literal one and is skipped as a pair: "R&&D" has no access key,
// "&Data" has one, and a lone '&' at the end does not count.
bool hasAccessKey(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return true;
    ++i;
  }
  return false;
}

// Searches nested layouts depth first in layout order. A widget that Tab cannot reach ends its
// branch: its own children are not searched.
QWidget* firstFocusable(QLayoutItem* item) {
  if (QWidget* widget = item->widget())
    return (widget->focusPolicy() & Qt::TabFocus) != 0 ? widget : nullptr;
  if (QLayout* layout = item->layout()) {
    for (int i = 0; i < layout->count(); ++i)
      if (QWidget* found = firstFocusable(layout->itemAt(i))) return found;
  }
  return nullptr;
}

// The control laid out after `label` in the layout that holds it.
QWidget* controlAfter(QWidget* dialog, QLabel* label) {
  // The search covers nested layouts too, but indexOf() sees only direct items, so the match is
  // the layout that itself holds the label. The top layout is tried first; meeting it again in the
  // list does no harm.
  QList<QLayout*> layouts = dialog->findChildren<QLayout*>();
  if (dialog->layout() != nullptr) layouts.prepend(dialog->layout());
  for (QLayout* layout : layouts) {
    int index = layout->indexOf(label);
    if (index < 0) continue;
    for (int i = index + 1; i < layout->count(); ++i) {
      QLayoutItem* item = layout->itemAt(i);
      // Labels are passed over, so a caption followed by another label still finds the next
      // control in the same layout.
      if (item->widget() != nullptr && qobject_cast<QLabel*>(item->widget()) != nullptr) continue;
      if (QWidget* found = firstFocusable(item)) return found;
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace

void MeronDialog::bindCaptionKeys(QWidget* dialog) {
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->buddy() != nullptr || !hasAccessKey(label->text())) continue;
    if (QWidget* control = controlAfter(dialog, label)) label->setBuddy(control);
  }
}

void MeronDialog::showEvent(QShowEvent* event) {
  // Placement happens on the first show only, so a dialog hidden and shown again stays where the
  // user moved it. The order matters: buddies change how captions are measured, adjustSize() must
  // come before the width check, and centring needs the final size.
  if (!placed_) {
    placed_ = true;
    bindCaptionKeys(this);
    adjustSize();
    // The title bar is the window manager's; a dialog only as wide as its few controls would
    // have it cut its caption.
    if (width() < captionWidth(windowTitle())) resize(captionWidth(windowTitle()), height());
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) move(centredOn(screen->geometry(), frameGeometry().size()));
  }
  QDialog::showEvent(event);
}

namespace {

QHBoxLayout* iconAndText(QDialog* dialog, QStyle::StandardPixmap icon, QLabel* text) {
  auto* row = new QHBoxLayout;
  auto* picture = new QLabel(dialog);
  picture->setPixmap(dialog->style()->standardIcon(icon).pixmap(32, 32));
  picture->setAlignment(Qt::AlignTop);
  row->addWidget(picture);
  text->setWordWrap(true);
  text->setMinimumWidth(280);
  // The stretch hands spare width to the text rather than the icon.
  row->addWidget(text, 1);
  return row;
}

}  // namespace

MessageDialog::MessageDialog(QWidget* parent, int textId, const QString& detail)
    : MeronDialog(parent, 101, QStringLiteral("MERON - BŁĄD KRYTYCZNY !")) {
  auto* text = new QLabel(this);
  // The label must be registered before setControlText() below, which finds it by this number.
  registerControl(200, text);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(iconAndText(this, QStyle::SP_MessageBoxCritical, text));
  // The single button has the OK id, so pressing it ends with 1, while Escape still rejects with
  // 0.
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("STOP")}}));
  setControlText(200, textId);
  // Appended last, because setControlText() replaces the whole text.
  if (!detail.isEmpty()) text->setText(text->text() + QLatin1Char('\n') + detail);
}

ConfirmDialog::ConfirmDialog(QWidget* parent, int textId, const QString& argument)
    : MeronDialog(parent, 112, QStringLiteral("Proszę potwierdzić operację")) {
  auto* text = new QLabel(this);
  registerControl(200, text);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(iconAndText(this, QStyle::SP_MessageBoxQuestion, text));
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("&OK")}, {kIdCancel, QStringLiteral("&Anuluj")}}));
  // Set directly, since setControlText() has no way to insert an argument.
  text->setText(QString::fromStdString(FormatText(LoadText(textId), argument.toStdString())));
}

}  // namespace meron
