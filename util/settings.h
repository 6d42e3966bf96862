// The user's settings, read from "MERON.INI" when the program starts and written back, every key,
// when the settings object is destroyed. A key that is missing, not a whole number or outside its
// range reads as its default; a bad value is never reported. A file that cannot be read as a
// profile (not a regular file, far too large, unreadable) is not read at all: every setting
// takes its default, the caller tells the user (problemTextId), and the file is never written
// over, since what it holds is unknown. Lines and sections the program does not use stay in the
// file as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "util/input_file.h"
#include "util/interest_rate.h"
#include "util/types.h"

namespace meron {

// Main window states as stored in "PozycjaOkna".
enum Placement : std::int16_t {
  kPlacementMinimised = 1,
  kPlacementMaximised = 2,
  kPlacementNormal = 3,
  kPlacementUnsaved = 4,
};

class Settings {
 public:
  using TodayFunction = std::function<DayNo()>;

  Settings(std::string iniPath, TodayFunction today);
  ~Settings();  // saves, unless the file is to be kept unchanged

  // Settings that are only read: the destructor writes nothing (the command-line tool reads the
  // user's MERON.INI and leaves it as it is).
  void keepFileUnchanged() { saveOnDestroy_ = false; }
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // $XDG_CONFIG_HOME/meron/MERON.INI (by default ~/.config/meron/MERON.INI).
  static std::string defaultPath();

  void load();
  // False, writing nothing, when the file was refused by load() or is no profile now.
  bool save() const;
  const std::string& path() const { return path_; }
  // The status-line text that tells why the file was not read (to be formatted with path()), or
  // 0 when it was read or there was none yet.
  int problemTextId() const;
  InputFileStatus fileStatus() const { return fileStatus_; }

  // An active company of 100 or more that `known` denies becomes 94 (none).
  void validateCompany(const std::function<bool(InstrumentNo)>& known);

  // Called whenever the frame moves or changes size. The rectangle is kept from the last normal
  // state while the frame is minimised or maximised.
  void recordPlacement(bool minimised, bool maximised, int x, int y, int width, int height);
  // Whether the saved normal rectangle lies on the given screen area, so that it may be used.
  bool placementFits(int screenX, int screenY, int screenWidth, int screenHeight) const;

  DayNo activeDate() const;
  // interestRate is in tenths of a percent (util/interest_rate.h).
  Real interestPercent() const { return interestPercentOf(interestRate); }
  std::string currencyName() const;    // "Nowa złotówka" / "Stara złotówka"
  std::string currencySymbol() const;  // "PLN" / "PLZ"

  // Hands the currency choice to the amount formatting and the interest rate to the ratio
  // kinds' makers.
  void publishFormat() const;

  void toggleGrid() { grid = grid ? 0 : 1; }
  void toggleInfoWindow() { infoWindow = infoWindow ? 0 : 1; }
  void setLowResolutionOk() { lowResolutionOk = 1; }

  std::int16_t placement = kPlacementUnsaved;
  std::int16_t windowX = 100;
  std::int16_t windowY = 100;
  std::int16_t windowW = 400;
  std::int16_t windowH = 280;
  std::int16_t newZloty = 1;
  std::int16_t dateIsSet = 0;
  std::int16_t userDate = 0;
  std::int16_t activeCompany = kNoInstrument;
  std::int16_t density = 12;
  std::int16_t grid = 0;
  std::int16_t infoWindow = 0;
  std::int16_t formations = 0;
  std::int16_t lowResolutionOk = 0;
  std::int16_t interestRate = 300;
  std::int16_t serviceColumns[6] = {2, 16, 20, 8, 29, 7};
  std::int16_t serviceColumns2[8] = {43, 9, 7, 22, 25, 16, 31, 15};

 private:
  std::string path_;
  TodayFunction today_;
  bool saveOnDestroy_ = true;
  InputFileStatus fileStatus_ = InputFileStatus::Missing;
};

}  // namespace meron
