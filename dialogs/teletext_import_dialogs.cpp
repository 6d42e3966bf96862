/*
 * Imports a session from a teletext capture chosen by the user. ImportTask reads, parses and
 * matches the file in prepare(), so a capture that cannot be used is turned away before run()
 * starts. run() then leads through the summary, the session number if it is in question, and the
 * session dialog, all working on the one session_ that store() writes at the end. The file chooser
 * sits behind a replaceable function, so the import can be driven without the file dialog.
 */
#include "dialogs/teletext_import_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <utility>

#include "db/database.h"
#include "dialogs/maintenance_tasks.h"
#include "dialogs/session_dialog.h"
#include "platform/file_dialog.h"
#include "util/input_file.h"
#include "util/messages.h"
#include "widgets/dialog_runner.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

QLabel* text(QWidget* parent, const QString& shown) {
  auto* label = new QLabel(shown, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The number shown is the value of the TeletextResult enumerator itself, and the cause is the text
// found for the same result. Renumbering the enum would therefore change the error numbers that
// users see.
ConversionErrorDialog::ConversionErrorDialog(QWidget* parent, TeletextResult result)
    : MeronDialog(parent, 138, QStringLiteral("Błąd konwersji pliku telegazety")) {
  auto* layout = new QGridLayout(this);
  auto* number = text(this, QString::number(static_cast<int>(result)));
  auto* cause = text(this, QString::fromStdString(LoadText(teletextErrorTextId(result))));
  cause->setMinimumWidth(300);
  registerControl(200, number);
  registerControl(201, cause);
  layout->addWidget(text(this, QStringLiteral("Numer błędu:")), 0, 0);
  layout->addWidget(number, 0, 1);
  layout->addWidget(text(this, QStringLiteral("Przypuszczalna przyczyna:")), 1, 0, Qt::AlignTop);
  layout->addWidget(cause, 1, 1);
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("&OK")}, {kIdHelp, QStringLiteral("&Pomoc")}}), 2, 0, 1,
      2);
}

ImportSummaryDialog::ImportSummaryDialog(QWidget* parent, const ImportedSession& session)
    : MeronDialog(parent, session.sessionExists ? 140 : 139,
                  session.sessionExists ? QStringLiteral("Import danych")
                                        : QStringLiteral("Import z Telegazety")) {
  const ImportCounters& counters = session.counters;
  // Decides both the text at the top and the buttons at the bottom, so the two agree. A refused
  // session gets the refusal and no OK button, a replacement gets the warning, and a session of a
  // new date gets neither text.
  const bool mayGoOn = ImportMayBeStored(session);
  auto* layout = new QVBoxLayout(this);
  if (!mayGoOn) {
    layout->addWidget(text(
        this,
        QStringLiteral(
            "W bazie danych jest już sesja z dnia, z którego pochodzą te notowania, a z telegazety "
            "nie wczytano notowań żadnej spółki z parkietu. Sesja nie zostanie zastąpiona.")));
  } else if (session.sessionExists) {
    layout->addWidget(text(
        this, QStringLiteral(
                  "Uwaga! W bazie danych jest już sesja z dnia, z którego pochodzą te notowania. "
                  "Jej notowania zostaną zastąpione notowaniami wczytanymi z telegazety.")));
  }
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  const std::pair<const char*, int> rows[] = {
      {"Liczba spółek na parkiecie", counters.listed},
      {"Liczba spółek wczytanych z telegazety", counters.read},
      {"Liczba spółek zignorowanych we wczytanych danych", counters.ignored},
  };
  // The control ids follow the order of the rows: the third caption gets id 202 and grid row 202 -
  // 200 = 2. Reordering the table moves the ids along with it.
  int id = 200;
  for (const auto& [caption, value] : rows) {
    auto* shown = text(this, QString::number(value));
    registerControl(id, shown);
    int row = id++ - 200;
    grid->addWidget(text(this, QString::fromUtf8(caption)), row, 0);
    grid->addWidget(shown, row, 1);
  }
  if (mayGoOn) {
    layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&Wczytaj")},
                                     {kIdCancel, QStringLiteral("&Anuluj")},
                                     {kIdHelp, QStringLiteral("&Pomoc")}}));
  } else {
    layout->addLayout(makeButtonRow(
        {{kIdCancel, QStringLiteral("&Anuluj")}, {kIdHelp, QStringLiteral("&Pomoc")}}));
  }
}

// Shows both candidate numbers beside their radio buttons and keeps them as numbers, so that
// chosen() does not have to read them back from the labels.
SessionNumberDialog::SessionNumberDialog(QWidget* parent, SessionNo following, SessionNo byDates)
    : MeronDialog(parent, 153, QStringLiteral("Numer sesji")),
      following_(following),
      byDates_(byDates) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text(this, QStringLiteral(" Potwierdź numer importowanej sesji")));
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  followingButton_ = new QRadioButton(QStringLiteral("Kolejny numer:"), this);
  auto* byDatesButton = new QRadioButton(QStringLiteral("Numer według dat:"), this);
  registerControl(202, followingButton_);
  registerControl(203, byDatesButton);
  // The group makes the two buttons exclude each other, which lets chosen() look at just one of
  // them.
  auto* group = new QButtonGroup(this);
  group->addButton(followingButton_);
  group->addButton(byDatesButton);
  auto* followingText = text(this, QString::number(following));
  auto* byDatesText = text(this, QString::number(byDates));
  registerControl(200, followingText);
  registerControl(201, byDatesText);
  grid->addWidget(followingButton_, 0, 0);
  grid->addWidget(followingText, 0, 1);
  grid->addWidget(byDatesButton, 1, 0);
  grid->addWidget(byDatesText, 1, 1);
  // One button is checked from the start, so chosen() has a definite answer even if the user
  // touches nothing.
  followingButton_->setChecked(true);
  layout->addLayout(
      makeButtonRow({{kIdOk, QStringLiteral("&OK")}, {kIdHelp, QStringLiteral("&Pomoc")}}));
}

SessionNo SessionNumberDialog::chosen() const {
  return followingButton_->isChecked() ? following_ : byDates_;
}

namespace {

// Holds the one chooser in a static that is set up at the first call. It is returned by reference,
// so that SetTeletextFileChooser can replace it in place.
FileChooser& fileChooser() {
  static FileChooser chooser = [](QWidget* parent, QString* path) {
    return ChooseFileToOpen(parent, QStringLiteral("Wybierz plik z notowaniami"),
                            QStringLiteral("Serwer ZEFA (*)"), path);
  };
  return chooser;
}

// Command 147: the capture is read and matched before any dialog; the user then sees the
// counters, confirms the number when the dates suggest another one, and reviews the session.
class ImportTask : public DatabaseTask {
 public:
  explicit ImportTask(MaintenanceContext& context) : DatabaseTask(context) {}

  bool prepare() override {
    QString path;
    if (!fileChooser()(nullptr, &path)) {
      ShowStatus(103, false);
      return false;
    }
    std::string capture;
    // The outcomes part here. A file that is missing, cannot be opened, is not a regular file or
    // is too large ends with a status message, while a read error goes on to the conversion error
    // dialog below.
    const InputFileStatus file =
        readInputFile(path.toStdString(), kTeletextMaxCaptureBytes, &capture);
    if (file == InputFileStatus::Missing || file == InputFileStatus::CannotOpen) {
      ShowStatus(194, true);
      return false;
    }
    if (file == InputFileStatus::NotRegular || file == InputFileStatus::TooLarge) {
      ShowStatus(file == InputFileStatus::NotRegular ? 2040 : 2041, true);
      return false;
    }
    if (!context().enoughMemory(120)) {
      ShowStatus(101, true);
      return false;
    }
    TeletextFile parsed;
    // After a read error the capture is not parsed; the failure is turned into a TeletextResult,
    // so that it is shown in the same way as a parsing error.
    TeletextResult result = file == InputFileStatus::ReadError ? TeletextResult::ReadError
                                                               : readTeletextText(capture, parsed);
    // Matching runs just for a capture that was parsed, and it overwrites result, so the single
    // test below covers reading, parsing and matching.
    if (result == TeletextResult::Read) result = BuildImportedSession(db(), parsed, &session_);
    if (result != TeletextResult::Read) {
      ConversionErrorDialog dialog(nullptr, result);
      RunDialog(dialog);
      return false;
    }
    // Shown with its counters, so that the user sees why; it offers no way on.
    if (!ImportMayBeStored(session_)) {
      ImportSummaryDialog summary(nullptr, session_);
      RunDialog(summary);
      ShowStatus(2042, true);
      return false;
    }
    return true;
  }

  int run(QWidget* parent) override {
    ImportSummaryDialog summary(parent, session_);
    // Any end other than 1 gives up the whole command, before the number is asked for.
    if (RunDialog(summary) != 1) return 0;
    // A reference into session_: the number chosen here and the corrections made in the session
    // dialog reach store() through it.
    SessionEntry& entry = session_.entry;
    // The question comes up just for a new date whose own number lies above the following one.
    // With following 120 and entry.number 123 the user is asked; with 120 in both there is nothing
    // to choose. If the number dialog ends with anything but 1, the entry keeps its number by
    // dates, 123.
    if (!session_.sessionExists && entry.number > session_.following) {
      SessionNumberDialog number(parent, session_.following, entry.number);
      if (RunDialog(number) == 1) entry.number = number.chosen();
    }
    // The dialog needs this flag, but it is not read afterwards: an import is worth storing even
    // when the user corrected nothing, unlike an edited session.
    bool changed = false;
    SessionDialog dialog(parent, &db(), &entry, SessionDialog::Form::Import, &changed);
    return RunDialog(dialog);
  }

  Outcome store() override {
    Outcome outcome;
    outcome.stored = StoreImportedSession(db(), session_);
    return outcome;
  }

  ChangedObject changed() const override { return {kNoInstrument, session_.entry.number, 0}; }

 private:
  ImportedSession session_;
};

}  // namespace

// Hands back the chooser that was in place, so that a caller can restore it later.
FileChooser SetTeletextFileChooser(FileChooser chooser) {
  return std::exchange(fileChooser(), std::move(chooser));
}

void RegisterImportTask() {
  RegisterMaintenanceDialog(
      147, [](MaintenanceContext& context) { return std::make_unique<ImportTask>(context); });
}

}  // namespace meron
