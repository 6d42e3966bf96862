#include "dialogs/teletext_import_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <fstream>
#include <optional>

#include "app/dialog_runner.h"
#include "app/meron_app.h"
#include "app/platform/file_dialog.h"
#include "app/refresh_notice.h"
#include "db/database.h"
#include "dialogs/maintenance_commands.h"
#include "dialogs/session_dialog.h"
#include "dialogs/wait_cursor.h"
#include "util/messages.h"

namespace meron {

namespace {

QLabel* text(QWidget* parent, const QString& shown) {
  auto* label = new QLabel(shown, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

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
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}),
                    2, 0, 1, 2);
}

ImportSummaryDialog::ImportSummaryDialog(QWidget* parent, const ImportCounters& counters,
                                         bool replacing)
    : MeronDialog(parent, replacing ? 140 : 139,
                  replacing ? QStringLiteral("Import danych") : QStringLiteral("Import z Telegazety")) {
  auto* layout = new QVBoxLayout(this);
  if (replacing) {
    layout->addWidget(text(this, QStringLiteral(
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
  int id = 200;
  for (const auto& [caption, value] : rows) {
    auto* shown = text(this, QString::number(value));
    registerControl(id, shown);
    int row = id++ - 200;
    grid->addWidget(text(this, QString::fromUtf8(caption)), row, 0);
    grid->addWidget(shown, row, 1);
  }
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&Wczytaj")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
}

SessionNumberDialog::SessionNumberDialog(QWidget* parent, SessionNo following, SessionNo byDates)
    : MeronDialog(parent, 153, QStringLiteral("Numer sesji")), following_(following), byDates_(byDates) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text(this, QStringLiteral(" Potwierdź numer importowanej sesji")));
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  followingButton_ = new QRadioButton(QStringLiteral("Kolejny numer:"), this);
  auto* byDatesButton = new QRadioButton(QStringLiteral("Numer według dat:"), this);
  registerControl(202, followingButton_);
  registerControl(203, byDatesButton);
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
  followingButton_->setChecked(true);
  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
}

SessionNo SessionNumberDialog::chosen() const {
  return followingButton_->isChecked() ? following_ : byDates_;
}

void ImportTeletextCommand(QWidget* parent) {
  QString path;
  if (!ChooseFileToOpen(parent, QStringLiteral("Wybierz plik z notowaniami"),
                        QStringLiteral("Serwer ZEFA (*)"), &path)) {
    ShowStatus(103, false);
    return;
  }
  ImportTeletextFile(parent, path);
}

void ImportTeletextFile(QWidget* parent, const QString& path) {
  Database* db = Database::instance();
  if (db == nullptr) return;
  // The stream closes itself on every way out.
  std::ifstream file(path.toStdString(), std::ios::binary);
  if (!file) {
    ShowStatus(194, true);
    return;
  }
  if (!Services().enoughMemory(120)) {
    ShowStatus(101, true);
    return;
  }
  TeletextFile parsed;
  TeletextResult result = readTeletextFile(file, parsed);
  ImportedSession session;
  if (result == TeletextResult::Read) result = BuildImportedSession(*db, parsed, &session);
  if (result != TeletextResult::Read) {
    ConversionErrorDialog dialog(parent, result);
    RunDialog(dialog);
    return;
  }
  {
    ImportSummaryDialog dialog(parent, session.counters, session.sessionExists);
    if (RunDialog(dialog) != 1) {
      ShowStatus(103, false);
      return;
    }
  }
  SessionEntry& entry = session.entry;
  if (!session.sessionExists && entry.number > session.following) {
    SessionNumberDialog dialog(parent, session.following, entry.number);
    if (RunDialog(dialog) == 1) entry.number = dialog.chosen();
  }
  bool changed = false;
  SessionDialog dialog(parent, db, &entry, SessionDialog::Form::Import, &changed);
  if (RunDialog(dialog) != 1) {
    ShowStatus(103, false);
    return;
  }
  bool stored;
  {
    WaitCursor wait;
    stored = StoreImportedSession(*db, session);
  }
  if (!stored) return;
  ShowStatus(192, false);
  RefreshAllWindows(kRefreshSessions, &entry);
}

}  // namespace meron
