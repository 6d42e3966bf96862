// Command 155 "&Export do arkusza...": the platform's save-file dialog, then the spreadsheet
// export (exchange/spreadsheet_export.h) under the wait cursor, its progress on the status
// line. A failure to create the file is message 193, any later failure 195 with the file
// removed; success resets the status line (message 0).
#include <QFile>
#include <memory>
#include <utility>

#include "db/database.h"
#include "dialogs/maintenance_tasks.h"
#include "exchange/spreadsheet_export.h"
#include "platform/file_dialog.h"
#include "util/messages.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

FileChooser& fileChooser() {
  static FileChooser chooser = [](QWidget* parent, QString* path) {
    return ChooseFileToSave(parent, QStringLiteral("Wpisz nazwę pliku exportowego"),
                            QStringLiteral("Plik tekstowy (*.txt)"), QStringLiteral("txt"), path);
  };
  return chooser;
}

class ExportTask : public DatabaseTask {
 public:
  explicit ExportTask(MaintenanceContext& context) : DatabaseTask(context) {}

  bool prepare() override {
    QString chosen;
    if (!fileChooser()(nullptr, &chosen)) {
      ShowStatus(103, false);
      return false;
    }
    path_ = QFile::encodeName(chosen).toStdString();
    return true;
  }

  // The file dialog was the command's only question.
  int run(QWidget*) override { return 1; }

  Outcome store() override {
    Outcome outcome;
    outcome.refresh = false;
    ExportResult result = ExportSpreadsheet(
        db(), path_, [](double, const std::string& text) { ShowStatusText(text, false); });
    if (!result.ok()) {
      ShowStatus(result.textId, true);
      return outcome;
    }
    ShowStatus(0, false);
    outcome.stored = true;
    return outcome;
  }

 private:
  std::string path_;
};

}  // namespace

FileChooser SetExportFileChooser(FileChooser chooser) {
  return std::exchange(fileChooser(), std::move(chooser));
}

void RegisterExportTask() {
  RegisterMaintenanceDialog(
      155, [](MaintenanceContext& context) { return std::make_unique<ExportTask>(context); });
}

}  // namespace meron
