/*
 * Moves the settings between memory and the profile file by way of one table. fieldsOf ties each
 * key to its range, default and member, and load() and save() both walk it, so a new key needs a
 * member and one row. load() also records how the reading went, and save() obeys that record,
 * including when the destructor calls it. Changed settings reach the amount formatting through
 * publishFormat().
 */
#include "util/settings.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "util/format_settings.h"
#include "util/ini_file.h"

namespace meron {

namespace {

// Section and key names are what existing files are searched by; after a change here the old
// entries would no longer be found and the defaults would apply.
constexpr const char* kMain = "Ustawienia";
constexpr const char* kService = "Serwis Darta";

// `value` points into the Settings object the table was built from, so a table must not outlive
// it. The limits must stay within 16 bits, as load() narrows the checked value to that size.
struct Field {
  const char* section;
  const char* key;
  int minimum;
  int maximum;
  std::int16_t* value;
  int fallback;
};

// Every key in the order it is written. The placement rectangle takes any 16-bit value here;
// whether it is usable is decided against the screen (placementFits). The user's date follows
// the whole range of the calendar.
std::vector<Field> fieldsOf(Settings& s, DayNo today) {
  // `today` is the default of the user's date, so a missing date key follows the calendar instead
  // of a fixed day.
  std::vector<Field> fields = {
      {kMain, "PozycjaOkna", 1, 4, &s.placement, kPlacementUnsaved},
      {kMain, "PozycjaOknaX", -32767, 32767, &s.windowX, 100},
      {kMain, "PozycjaOknaY", -32767, 32767, &s.windowY, 100},
      {kMain, "PozycjaOknaW", 0, 32767, &s.windowW, 400},
      {kMain, "PozycjaOknaH", 0, 32767, &s.windowH, 280},
      {kMain, "NowaZlotowka", 0, 1, &s.newZloty, 1},
      {kMain, "UstawienieDaty", 0, 1, &s.dateIsSet, 0},
      {kMain, "DataUzytkownika", 0, 32767, &s.userDate, today},
      {kMain, "IndeksSpolki", 94, 10000, &s.activeCompany, kNoInstrument},
      {kMain, "Gestosc", 1, 40, &s.density, 12},
      {kMain, "Siatka", 0, 1, &s.grid, 0},
      {kMain, "Okienko", 0, 1, &s.infoWindow, 0},
      {kMain, "Formacje", 0, 1, &s.formations, 0},
      {kMain, "NiskaRozdzielczosc", 0, 1, &s.lowResolutionOk, 0},
      {kMain, "Stopa oprocentowania", 0, 1000, &s.interestRate, 300},
  };
  static const char* const kServiceKeys[] = {"KolumnaNazwy", "DlugoscNazwy", "KolumnaKursu",
                                             "DlugoscKursu", "KolumnaUwagi", "DlugoscUwagi"};
  static const int kServiceDefaults[] = {2, 16, 20, 8, 29, 7};
  // The keys alternate: even places are "Kolumna..." with values up to 100, odd ones "Dlugosc..."
  // with values up to 25. The key list, the defaults and the member array must keep the same
  // order. The second group below follows the same pattern.
  for (int i = 0; i < 6; ++i)
    fields.push_back({kService, kServiceKeys[i], 0, i % 2 == 0 ? 100 : 25, &s.serviceColumns[i],
                      kServiceDefaults[i]});
  static const char* const kServiceKeys2[] = {"KolumnaWolumenu",       "DlugoscWolumenu",
                                              "KolumnaWIGu",           "DlugoscWIGu",
                                              "KolumnaIlosciZlecenRP", "DlugoscIlosciZlecenRP",
                                              "KolumnaIlosciZlecenRR", "DlugoscIlosciZlecenRR"};
  static const int kServiceDefaults2[] = {43, 9, 7, 22, 25, 16, 31, 15};
  for (int i = 0; i < 8; ++i)
    fields.push_back({kService, kServiceKeys2[i], 0, i % 2 == 0 ? 100 : 25, &s.serviceColumns2[i],
                      kServiceDefaults2[i]});
  return fields;
}

// Whether a profile may be written at `path` as it stands: it was read, or there is none yet.
bool writable(InputFileStatus status) {
  // Missing has to count as writable, or the first save could never create the file.
  return status == InputFileStatus::Read || status == InputFileStatus::Missing;
}

// A whole decimal number with an optional sign and nothing else.
bool parseWhole(const std::string& text, long* result) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  // strtol skips leading white space by itself, so the first character is checked here to refuse
  // it.
  if (*begin != '-' && *begin != '+' && (*begin < '0' || *begin > '9')) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an older error would otherwise make a
  // good number look bad.
  errno = 0;
  long value = std::strtol(begin, &end, 10);
  if (errno != 0 || end == begin || *end != '\0') return false;
  *result = value;
  return true;
}

}  // namespace

Settings::Settings(std::string iniPath, TodayFunction today)
    : path_(std::move(iniPath)), today_(std::move(today)) {
  // Calls `today` at once, so it must hold a function. The file is not read here: if load() is not
  // called before destruction, the destructor writes these starting values over the stored keys,
  // unless keepFileUnchanged() was called.
  userDate = static_cast<std::int16_t>(today_());
}

Settings::~Settings() {
  // The result is dropped; a caller who needs to know whether the writing worked must call save()
  // directly.
  if (saveOnDestroy_) save();
}

std::string Settings::defaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // A relative or empty XDG_CONFIG_HOME is ignored, and without HOME the path starts at the
  // current directory.
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : ".") / ".config";
  }
  return (base / "meron" / "MERON.INI").string();
}

void Settings::load() {
  IniFile ini;
  fileStatus_ = ini.load(path_);
  for (const Field& field : fieldsOf(*this, today_())) {
    const std::string* text = ini.value(field.section, field.key);
    long value = 0;
    // The range is checked on the long, before narrowing, so 70000 cannot wrap into an acceptable
    // 16-bit number. A "Gestosc" of 50 is above 40 and reads as 12.
    bool usable = text != nullptr && parseWhole(*text, &value) && value >= field.minimum &&
                  value <= field.maximum;
    *field.value = static_cast<std::int16_t>(usable ? value : field.fallback);
  }
}

int Settings::problemTextId() const {
  // There is no default label, so a compiler with switch warnings on can point out a status added
  // later; the return after the switch covers values outside the enumeration.
  switch (fileStatus_) {
    case InputFileStatus::Read:
    case InputFileStatus::Missing: return 0;
    case InputFileStatus::NotRegular: return 2043;
    case InputFileStatus::TooLarge: return 2044;
    case InputFileStatus::CannotOpen:
    case InputFileStatus::ReadError: return 2045;
  }
  return 2045;
}

bool Settings::save() const {
  // The status from load() is final for this purpose: a file refused then is not written even if
  // it has become readable since, because the values in memory are defaults and not the user's.
  if (!writable(fileStatus_)) return false;
  IniFile ini;
  // Reads the file again so that the lines the program does not use are written back as they stand
  // now, not as they were at the start.
  if (!writable(ini.load(path_))) return false;
  // fieldsOf hands out pointers that can be written through, hence the cast; the loop only reads
  // through them.
  Settings& self = const_cast<Settings&>(*this);
  for (const Field& field : fieldsOf(self, today_()))
    ini.setValue(field.section, field.key, std::to_string(*field.value));
  std::error_code error;
  // The error code keeps this call from throwing and is not examined; the result of ini.save is
  // what the caller gets.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  return ini.save(path_);
}

void Settings::validateCompany(const std::function<bool(InstrumentNo)>& known) {
  // Has to run after load(), which sets activeCompany. Numbers below kFirstCompany are kept
  // without asking `known`.
  if (activeCompany >= kFirstCompany && !known(activeCompany)) activeCompany = kNoInstrument;
}

void Settings::recordPlacement(bool minimised, bool maximised, int x, int y, int width,
                               int height) {
  // Minimised wins when both flags are set.
  if (minimised) {
    placement = kPlacementMinimised;
  } else if (maximised) {
    placement = kPlacementMaximised;
  } else {
    placement = kPlacementNormal;
    windowX = static_cast<std::int16_t>(x);
    windowY = static_cast<std::int16_t>(y);
    windowW = static_cast<std::int16_t>(width);
    windowH = static_cast<std::int16_t>(height);
  }
}

bool Settings::placementFits(int screenX, int screenY, int screenWidth, int screenHeight) const {
  // The whole rectangle must lie inside, though edges may touch: x 100 with width 400 fits a
  // screen 500 wide that starts at 0. The sums are computed as int, so two 16-bit values cannot
  // overflow.
  return windowW > 0 && windowH > 0 && windowX >= screenX && windowY >= screenY &&
         windowX + windowW <= screenX + screenWidth && windowY + windowH <= screenY + screenHeight;
}

DayNo Settings::activeDate() const {
  // Without a date set by the user, the day is asked for at each call and not remembered.
  return dateIsSet == 1 ? static_cast<DayNo>(userDate) : today_();
}

std::string Settings::currencyName() const {
  return newZloty == 1 ? "Nowa złotówka" : "Stara złotówka";
}

void Settings::publishFormat() const {
  // Passes on the choice as it is now; a later change of newZloty needs another call, or amounts
  // keep the former currency.
  setFormatSettings(FormatSettings{newZloty == 1, currencySymbol()});
  publishInterestRate(interestRate);
}

std::string Settings::currencySymbol() const { return newZloty == 1 ? "PLN" : "PLZ"; }

}  // namespace meron
