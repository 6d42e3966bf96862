// Dialog 128 "Aliasy nazw spółek" (command 146): the other spellings of instrument names as
// imported files carry them (a teletext capture cuts names to 11 characters), and the names
// the imports skip. Every add, remove and rename acts on the aliases in memory at once and is
// remembered; the command saves them when the dialog closes after a change, however it was
// closed. Refusals are status messages with a beep (184 to 189); the dialog stays open and
// nothing changes.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <string>

#include "db/instrument_list.h"
#include "util/types.h"
#include "widgets/instrument_list_box.h"
#include "widgets/meron_dialog.h"
#include "widgets/owner_draw_list.h"

namespace meron {

class AliasesStore;
class Database;

class AliasesDialog : public MeronDialog {
 public:
  // `list` is every instrument (sorted as the user wants); the dialog filters it to the ones
  // listed on `workingDate` unless "Pokaż wszystkie" is checked.
  AliasesDialog(QWidget* parent, const Database* db, AliasesStore* aliases, InstrumentList* list,
                DayNo workingDate);
  int helpContext() const override { return 1228; }
  // Whether any add, remove or rename succeeded.
  bool changed() const { return changed_; }

  InstrumentListBox* instruments() const { return instruments_; }
  OwnerDrawList* aliasList() const { return aliasList_; }
  OwnerDrawList* skippedList() const { return skippedList_; }

 protected:
  bool event(QEvent* event) override;

 private:
  // Each list of aliases has its own three buttons: 201 (the selected instrument's) with 208,
  // 209 and 210; 202 (the names skipped) with 204, 205 and 206.
  QLayout* makeAliasGroup(int listId, const char* caption, int firstButton, bool skipped,
                          OwnerDrawList** list);
  OwnerDrawList* listOf(bool skipped) const { return skipped ? skippedList_ : aliasList_; }
  void refilter();
  void showAliases();
  // The edit's text without trailing blanks, if it can be an alias (messages 186 to 188).
  bool typedAlias(std::string* text) const;
  void add(bool skipped);
  void remove(bool skipped);
  void rename(bool skipped);

  const Database* db_;
  AliasesStore* aliases_;
  InstrumentList* list_;
  DayNo workingDate_;
  bool changed_ = false;
  InstrumentListBox* instruments_ = nullptr;
  QCheckBox* showAll_ = nullptr;
  OwnerDrawList* aliasList_ = nullptr;
  OwnerDrawList* skippedList_ = nullptr;
  QLineEdit* edit_ = nullptr;
};

}  // namespace meron
