// The dialogs of the teletext import (command 147, dialogs/maintenance_tasks.h): 138 the conversion
// error, 139 / 140 the result of the conversion (140 when a session of that date is replaced), 153
// the choice of the session number. The session itself is reviewed in the session dialog's import
// form.
#pragma once

#include <QRadioButton>
#include <QString>

#include "exchange/teletext_import.h"
#include "widgets/meron_dialog.h"

namespace meron {

// Dialog 138 "Błąd konwersji pliku telegazety": the error number and its likely cause.
class ConversionErrorDialog : public MeronDialog {
 public:
  ConversionErrorDialog(QWidget* parent, TeletextResult result);
  int helpContext() const override { return 1247; }
};

// Dialog 139 "Import z Telegazety", or 140 "Import danych" when the session of the date is
// replaced: the three counters; "&Wczytaj" goes on. A session that may not be stored
// (ImportMayBeStored: a replacement of which nothing was read) is shown without "&Wczytaj".
class ImportSummaryDialog : public MeronDialog {
 public:
  ImportSummaryDialog(QWidget* parent, const ImportedSession& session);
  int helpContext() const override { return 1247; }
};

// Dialog 153 "Numer sesji": the number after the last session before the date (radio 202,
// preselected) or the number by dates (203).
class SessionNumberDialog : public MeronDialog {
 public:
  SessionNumberDialog(QWidget* parent, SessionNo following, SessionNo byDates);
  int helpContext() const override { return 1247; }
  // The number chosen when the dialog ended.
  SessionNo chosen() const;

 private:
  SessionNo following_, byDates_;
  QRadioButton* followingButton_;
};

}  // namespace meron
