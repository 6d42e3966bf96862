/*
 * Lets the user edit alternative instrument names and the names the imports skip, both kept in one
 * AliasesStore where owner 0 holds the skipped ones. A selection in the instrument list arrives as
 * a window message and reloads the alias list beside it; the skipped list is filled once and then
 * kept in step by hand. The buttons of both groups lead to the same add, remove and rename, told
 * apart by a flag. These change the store first and the list widget and changed_ after it, so a
 * refused change leaves both as they were.
 */
#include "dialogs/aliases_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "db/aliases_store.h"
#include "db/database.h"
#include "platform/window_message.h"
#include "util/cp1250.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kNoAliasSelected = 184;
constexpr int kNoInstrumentSelected = 185;
constexpr int kAliasEmpty = 186;
constexpr int kAliasTooLong = 187;
constexpr int kAliasInUse = 188;
constexpr int kNoMemoryForAlias = 189;
constexpr std::size_t kLongestAlias = 23;  // characters of Windows-1250 (one byte each)

// The files keep aliases in Windows-1250, and a capture can hold nothing else: a character
// without a byte of that code page cannot be typed.
class Cp1250Validator : public QValidator {
 public:
  using QValidator::QValidator;
  // Sends the whole text to the code page and back: "ł" returns unchanged and is accepted, while a
  // character that does not survive the trip makes the text Invalid, and QLineEdit then drops the
  // keystroke.
  State validate(QString& input, int&) const override {
    const std::string typed = input.toStdString();
    return cp1250ToUtf8(utf8ToCp1250(typed)) == typed ? Acceptable : Invalid;
  }
};

QLabel* caption(QWidget* parent, const char* text) {
  return new QLabel(QString::fromUtf8(text), parent);
}

// The selected row's text; empty when no row is selected (a current row nobody chose does not
// count).
QListWidgetItem* selectedItem(OwnerDrawList* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

}  // namespace

AliasesDialog::AliasesDialog(QWidget* parent, const Database* db, AliasesStore* aliases,
                             InstrumentList* list, DayNo workingDate)
    : MeronDialog(parent, 128, QStringLiteral("Aliasy nazw spółek")),
      db_(db),
      aliases_(aliases),
      list_(list),
      workingDate_(workingDate) {
  auto* layout = new QGridLayout(this);

  auto* left = new QVBoxLayout;
  left->addWidget(caption(this, "&Spółki"));
  instruments_ = new InstrumentListBox(this);
  instruments_->setMinimumSize(220, 260);
  registerControl(200, instruments_);
  left->addWidget(instruments_, 1);
  showAll_ = new QCheckBox(QStringLiteral("&Pokaż wszystkie"), this);
  registerControl(203, showAll_);
  left->addWidget(showAll_);
  layout->addLayout(left, 0, 0, 2, 1);

  layout->addLayout(makeAliasGroup(201, "Alia&sy", 208, false, &aliasList_), 0, 1);
  layout->addLayout(makeAliasGroup(202, "&Do pominięcia", 204, true, &skippedList_), 1, 1);

  auto* editRow = new QHBoxLayout;
  editRow->addWidget(caption(this, "Tekst aliasu :"));
  edit_ = new QLineEdit(this);
  edit_->setValidator(new Cp1250Validator(edit_));
  registerControl(207, edit_);
  editRow->addWidget(edit_, 1);
  layout->addLayout(editRow, 2, 0, 1, 2);
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("&OK")}, {kIdHelp, QStringLiteral("&Pomoc")}}), 3, 0, 1,
      2);

  connect(showAll_, &QCheckBox::toggled, this, [this] { refilter(); });
  instruments_->setList(list_);
  refilter();
  // The skipped names do not depend on the selected instrument, so they are loaded once here and
  // refilter never touches them.
  for (const std::string& text : aliases_->aliasesOf(0))
    skippedList_->addItem(QString::fromStdString(text));
}

// The three buttons take consecutive ids from firstButton, so 208 gives 208 for "+", 209 for "-"
// and 210 for "/". The connections below find them by id and therefore must come after
// registerControl.
QLayout* AliasesDialog::makeAliasGroup(int listId, const char* text, int firstButton, bool skipped,
                                       OwnerDrawList** list) {
  auto* group = new QGridLayout;
  group->addWidget(caption(this, text), 0, 0);
  *list = new OwnerDrawList(this);
  (*list)->setMinimumSize(200, 110);
  registerControl(listId, *list);
  group->addWidget(*list, 1, 0, 3, 1);
  const char* const signs[] = {"+", "-", "/"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QString::fromUtf8(signs[i]), this);
    // An auto-default button could answer Enter while the user is still typing in the edit.
    button->setAutoDefault(false);
    button->setFixedWidth(28);
    registerControl(firstButton + i, button);
    group->addWidget(button, 1 + i, 1);
  }
  connect(control<QPushButton>(firstButton), &QPushButton::clicked, this,
          [this, skipped] { add(skipped); });
  connect(control<QPushButton>(firstButton + 1), &QPushButton::clicked, this,
          [this, skipped] { remove(skipped); });
  connect(control<QPushButton>(firstButton + 2), &QPushButton::clicked, this,
          [this, skipped] { rename(skipped); });
  return group;
}

bool AliasesDialog::event(QEvent* event) {
  if (const WindowMessageEvent* message = AsWindowMessage(event)) {
    if (message->message() == kListSelectionMessage) {
      showAliases();
      return true;
    }
  }
  return MeronDialog::event(event);
}

void AliasesDialog::refilter() {
  if (showAll_->isChecked())
    db_->filter(*list_, ListPredicate::All, 0);
  else
    db_->filter(*list_, ListPredicate::ListedAtDay, workingDate_);
  // The filter only marks the items, so the box has to be refilled; the selection may change with
  // it, which is why the aliases are reloaded last.
  instruments_->refill();
  showAliases();
}

void AliasesDialog::showAliases() {
  // Cleared before the test, so that without a selected company the list is empty and does not
  // keep another one's aliases.
  aliasList_->clear();
  const InstrumentNo selected = instruments_->selected();
  if (selected < kFirstCompany) return;
  for (const std::string& text : aliases_->aliasesOf(selected))
    aliasList_->addItem(QString::fromStdString(text));
}

bool AliasesDialog::typedAlias(std::string* text) const {
  std::string typed = edit_->text().toStdString();
  // For "ABC  " the last other character is at 2 and the text is cut at 3. With blanks only, the
  // search gives npos, npos + 1 wraps to 0 and everything is erased, which the next test catches.
  // Leading blanks stay.
  typed.erase(typed.find_last_not_of(" \t") + 1);
  if (typed.empty()) {
    ShowStatus(kAliasEmpty, true);
    return false;
  }
  // Measured in code page bytes, because a Polish letter takes two bytes in UTF-8: 23 times "ł" is
  // 46 bytes there but 23 here, and passes.
  if (utf8ToCp1250(typed).size() > kLongestAlias) {
    ShowStatus(kAliasTooLong, true);
    return false;
  }
  if (aliases_->aliasExists(typed)) {
    ShowStatus(kAliasInUse, true);
    return false;
  }
  *text = typed;
  return true;
}

void AliasesDialog::add(bool skipped) {
  InstrumentNo owner = 0;
  if (!skipped) {
    owner = instruments_->selected();
    if (owner < kFirstCompany) {
      ShowStatus(kNoInstrumentSelected, true);
      return;
    }
  }
  std::string text;
  if (!typedAlias(&text)) return;
  // On failure the typed text stays in the edit, so the user can try again.
  if (!aliases_->addAlias(owner, text)) {
    ShowStatus(kNoMemoryForAlias, true);
    return;
  }
  listOf(skipped)->addItem(QString::fromStdString(text));
  edit_->clear();
  changed_ = true;
}

void AliasesDialog::remove(bool skipped) {
  QListWidgetItem* item = selectedItem(listOf(skipped));
  if (item == nullptr) {
    ShowStatus(kNoAliasSelected, true);
    return;
  }
  aliases_->removeAlias(item->text().toStdString());
  // Deleting the item also takes it out of its list widget; its text has to be read before this.
  delete item;
  changed_ = true;
}

void AliasesDialog::rename(bool skipped) {
  QListWidgetItem* item = selectedItem(listOf(skipped));
  if (item == nullptr) {
    ShowStatus(kNoAliasSelected, true);
    return;
  }
  std::string text;
  if (!typedAlias(&text)) return;
  // The store finds the alias by its old text, which is still in the item; the item gets the new
  // text only once the store has agreed.
  if (!aliases_->renameAlias(item->text().toStdString(), text)) {
    ShowStatus(kAliasInUse, true);
    return;
  }
  item->setText(QString::fromStdString(text));
  edit_->clear();
  changed_ = true;
}

}  // namespace meron
