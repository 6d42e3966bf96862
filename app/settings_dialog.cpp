/*
 * Shows the settings in a set of controls, keeps the company list in step with the chosen date,
 * and copies the controls back in one go. The constructor fills the controls first and only then
 * connects the date controls to dateChanged(), which refills the list through fillCompanies().
 * activeDate_ holds the day the list was made for, and both methods go by it. transfer() finds the
 * radio buttons again by the numbers given to registerControl(), so the two places must agree on
 * them. Until transfer() runs, the dialog's own code only reads the settings.
 */
#include "app/settings_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "db/database.h"
#include "db/market_view.h"
#include "util/settings.h"

namespace meron {

// Keeps a pointer to the settings and a reference to the market view, so both must outlive the
// dialog. activeDate_ starts as the settings' active date because fillCompanies() needs it while
// the dialog is still being built.
SettingsDialog::SettingsDialog(QWidget* parent, Settings* settings, const MarketView& market)
    : ValidatingDialog(parent, 102, QStringLiteral("Ustawienia")),
      settings_(settings),
      activeDate_(settings->activeDate()),
      market_(market) {
  auto* layout = new QVBoxLayout(this);

  auto* currency = new QGroupBox(QStringLiteral("Waluta"), this);
  auto* oldZloty = new QRadioButton(QStringLiteral("&Stara złotówka"), currency);
  auto* newZloty = new QRadioButton(QStringLiteral("&Nowa złotówka"), currency);
  registerControl(200, oldZloty);
  registerControl(201, newZloty);
  auto* currencyRow = new QHBoxLayout(currency);
  currencyRow->addWidget(oldZloty);
  currencyRow->addWidget(newZloty);
  (settings->newZloty == 1 ? newZloty : oldZloty)->setChecked(true);
  layout->addWidget(currency);

  auto* dateBox = new QGroupBox(QStringLiteral("Ak&tywna data"), this);
  registerControl(207, dateBox);
  auto* current = new QRadioButton(QStringLiteral("&Bieżąca"), dateBox);
  auto* userSet = new QRadioButton(QStringLiteral("&Ustawiana"), dateBox);
  registerControl(205, current);
  registerControl(206, userSet);
  auto* day = new QComboBox(dateBox);
  auto* month = new QComboBox(dateBox);
  auto* year = new QComboBox(dateBox);
  registerControl(202, day);
  registerControl(203, month);
  registerControl(204, year);
  auto* dateGrid = new QGridLayout(dateBox);
  dateGrid->addWidget(current, 0, 0);
  dateGrid->addWidget(userSet, 1, 0);
  dateGrid->addWidget(day, 1, 1);
  dateGrid->addWidget(month, 1, 2);
  dateGrid->addWidget(year, 1, 3);
  layout->addWidget(dateBox);
  date_ = new DateSelection(day, month, year);
  // The stored day goes in before the change notification is set below: a notification at this
  // point could lead to fillCompanies() while company_ points to nothing yet.
  date_->setDate(static_cast<DayNo>(settings->userDate));
  (settings->dateIsSet == 1 ? userSet : current)->setChecked(true);
  date_->setEnabled(settings->dateIsSet == 1);
  auto* mode = new QButtonGroup(this);
  mode->addButton(current);
  mode->addButton(userSet);
  // A switch between the two buttons gives two signals, one for the button going off and one for
  // the button going on. Acting on the latter alone runs dateChanged() once per switch.
  connect(mode, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
    if (checked) dateChanged();
  });
  date_->setChangeNotification([this] { dateChanged(); });

  auto* companyLabel = new QLabel(QStringLiteral("Ak&tywna spółka"), this);
  company_ = new IndexCombo(this);
  companyLabel->setBuddy(company_);
  registerControl(208, company_);
  layout->addWidget(companyLabel);
  layout->addWidget(company_);
  fillCompanies();
  // Selected after fillCompanies(), since the list has to hold the company before it can be chosen
  // in it.
  company_->select(settings->activeCompany);

  auto* densityLabel = new QLabel(QStringLiteral("Stan&dardowa gęstość wykresu"), this);
  density_ = new DensityBar(this, 1, settings->density);
  densityLabel->setBuddy(density_);
  registerControl(209, density_);
  densityText_ = new QLabel(this);
  registerControl(210, densityText_);
  density_->showPositionIn(densityText_);
  auto* densityRow = new QHBoxLayout;
  densityRow->addWidget(new QLabel(QStringLiteral("(gęsty)"), this));
  densityRow->addWidget(density_, 1);
  densityRow->addWidget(new QLabel(QStringLiteral("(rzadki)"), this));
  densityRow->addWidget(densityText_);
  layout->addWidget(densityLabel);
  layout->addLayout(densityRow);

  auto* interestLabel = new QLabel(QStringLiteral("Stopa Oprocento&wania"), this);
  interest_ = new RealEdit(this, false, 0, 100, 1, 0);
  interestLabel->setBuddy(interest_);
  addValidated(211, interest_);
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.1Lf", settings->interestPercent());
  interest_->setText(QString::fromLatin1(shown));
  auto* interestRow = new QHBoxLayout;
  interestRow->addWidget(interestLabel);
  interestRow->addWidget(interest_);
  interestRow->addWidget(new QLabel(QStringLiteral("%"), this));
  layout->addLayout(interestRow);

  layout->addLayout(makeButtonRow({{kIdOk, QStringLiteral("&OK")},
                                   {kIdCancel, QStringLiteral("&Anuluj")},
                                   {kIdHelp, QStringLiteral("&Pomoc")}}));
}

// Lists the companies of the day in activeDate_, so a caller that changes the date must store it
// there first.
void SettingsDialog::fillCompanies() {
  InstrumentEntries entries;
  std::vector<ChoiceItem> listed;
  market_.instruments(ListPredicate::ListedAtDay, activeDate_, false, &listed);
  for (const ChoiceItem& item : listed)
    entries.emplace_back(item.number, QString::fromStdString(item.name));
  company_->setInstruments(entries);
}

// Works out the day the controls stand for: the one in the three combo boxes when button 206 is
// checked, today otherwise.
void SettingsDialog::dateChanged() {
  bool userSet = control<QRadioButton>(206)->isChecked();
  date_->setEnabled(userSet);
  DayNo date = userSet ? date_->date() : today();
  // Going over to the user's date while the boxes show today's gives the same day again, so the
  // list and the company chosen in it are left alone.
  if (date == activeDate_) return;
  activeDate_ = date;
  fillCompanies();
}

// Flags are stored as 1 or 0, and the interest rate as tenths of a percent: 12.5 typed becomes
// 125.
void SettingsDialog::transfer() {
  settings_->newZloty = control<QRadioButton>(201)->isChecked() ? 1 : 0;
  settings_->dateIsSet = control<QRadioButton>(206)->isChecked() ? 1 : 0;
  // Stored in the current-day mode too, so that the constructor can offer the same date again next
  // time.
  settings_->userDate = static_cast<std::int16_t>(date_->date());
  settings_->activeCompany = company_->selected();
  settings_->density = static_cast<std::int16_t>(density_->value());
  // The value is already cut to one decimal, so rounding gives exactly the typed tenths.
  settings_->interestRate = static_cast<std::int16_t>(std::llround(interest_->value() * 10));
}

}  // namespace meron
