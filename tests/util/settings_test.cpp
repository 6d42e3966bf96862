/*
 * Checks how the program's settings are read from an INI profile, corrected, and written back.
 * Each test uses a profile in a temporary directory and a clock fixed at kToday. Settings reads
 * only when load is called but writes when it is destroyed, so the tests put it in an inner block,
 * or reset it, before they look at the file. Later tests cover the window placement, the active
 * date and the active company, which need no file.
 */
#include "util/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "util/ini_file.h"

namespace meron {
namespace {

constexpr DayNo kToday = 9000;  // a day in 2014, after the old 3800-day limit

class SettingsTest : public ::testing::Test {
 protected:
  // The object comes back unloaded; a test that needs the profile calls load itself.
  std::unique_ptr<Settings> make() {
    return std::make_unique<Settings>(dir_.file("cfg/MERON.INI"), [] { return kToday; });
  }
  void writeIni(const std::string& text) { dir_.write("cfg/MERON.INI", text); }
  std::string value(const std::string& section, const std::string& key) {
    IniFile ini;
    ini.load(dir_.file("cfg/MERON.INI"));
    const std::string* found = ini.value(section, key);
    return found ? *found : "<none>";
  }
  testing::TempDir dir_{false};
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndEndWritesEveryKey) {
  {
    auto settings = make();
    settings->load();
    EXPECT_EQ(settings->placement, kPlacementUnsaved);
    EXPECT_EQ(settings->density, 12);
    EXPECT_EQ(settings->newZloty, 1);
    EXPECT_EQ(settings->activeCompany, kNoInstrument);
    EXPECT_EQ(settings->userDate, kToday);
    EXPECT_EQ(settings->interestRate, 300);
  }
  // Nothing called save: the end of the block destroyed the object, and that wrote the file.
  EXPECT_EQ(value("Ustawienia", "DataUzytkownika"), std::to_string(kToday));
  EXPECT_EQ(value("Ustawienia", "Stopa oprocentowania"), "300");
  EXPECT_EQ(value("Serwis Darta", "DlugoscIlosciZlecenRR"), "15");
  EXPECT_EQ(value("Serwis Darta", "KolumnaNazwy"), "2");
}

// A bad value is replaced by the default, not moved to the nearest limit: a density of 41 gives
// 12, not 40. "7x" is refused as a whole instead of being read as 7. 32768 is one more than the
// field's 16 bits can hold, so the range has to be tested before the value is narrowed.
TEST_F(SettingsTest, BadValuesReadAsTheirDefaults) {
  struct Case {
    const char* key;
    const char* text;
    // A pointer to member lets one loop check different fields; it fits only those declared
    // std::int16_t.
    std::int16_t Settings::*field;
    int expected;
  };
  const Case cases[] = {
      {"Gestosc", "0", &Settings::density, 12},
      {"Gestosc", "41", &Settings::density, 12},
      {"Gestosc", "40", &Settings::density, 40},
      {"Gestosc", "7x", &Settings::density, 12},
      {"Gestosc", "", &Settings::density, 12},
      {"IndeksSpolki", "96", &Settings::activeCompany, 96},
      {"IndeksSpolki", "93", &Settings::activeCompany, 94},
      {"IndeksSpolki", "10001", &Settings::activeCompany, 94},
      {"PozycjaOkna", "5", &Settings::placement, 4},
      {"NowaZlotowka", "-1", &Settings::newZloty, 1},
      {"DataUzytkownika", "3801", &Settings::userDate, 3801},
      {"DataUzytkownika", "32767", &Settings::userDate, 32767},
      {"DataUzytkownika", "32768", &Settings::userDate, kToday},
      {"DataUzytkownika", "abc", &Settings::userDate, kToday},
      {"PozycjaOknaW", "1600", &Settings::windowW, 1600},
      {"Stopa oprocentowania", "1001", &Settings::interestRate, 300},
  };
  for (const Case& c : cases) {
    // Replaces the whole profile, including what the previous round's Settings wrote when it was
    // destroyed, so that each case starts with a single key.
    writeIni(std::string("[Ustawienia]\n") + c.key + "=" + c.text + "\n");
    auto settings = make();
    settings->load();
    EXPECT_EQ((*settings).*(c.field), c.expected) << c.key << "=" << c.text;
  }
}

// The section and one key are in lower case, and one line has blanks around the equals sign; they
// must still be found.
TEST_F(SettingsTest, RoundTripKeepsValuesAndLinesTheProgramDoesNotUse) {
  writeIni(
      "; written by hand\n[Inne]\nklucz=wartosc\n\n[ustawienia]\nsiatka=1\n"
      "Gestosc = 25\n\n[Serwis Darta]\nKolumnaKursu=33\n");
  {
    auto settings = make();
    settings->load();
    EXPECT_EQ(settings->grid, 1);
    EXPECT_EQ(settings->density, 25);
    EXPECT_EQ(settings->serviceColumns[2], 33);
    settings->toggleInfoWindow();
    settings->recordPlacement(false, false, 1200, 50, 1500, 1000);
    // Maximising records only the state. The rectangle of the call before must survive, so that
    // the window can go back to it: 1200 and 1500 are expected below, not 0 and 1920.
    settings->recordPlacement(false, true, 0, 0, 1920, 1080);
  }
  EXPECT_EQ(value("Inne", "klucz"), "wartosc");
  // rfind from position 0 tests whether the file still begins with these lines.
  EXPECT_EQ(dir_.read("cfg/MERON.INI").rfind("; written by hand\n[Inne]\nklucz=wartosc\n", 0), 0u);
  auto again = make();
  again->load();
  EXPECT_EQ(again->grid, 1);
  EXPECT_EQ(again->infoWindow, 1);
  EXPECT_EQ(again->density, 25);
  EXPECT_EQ(again->serviceColumns[2], 33);
  EXPECT_EQ(again->placement, kPlacementMaximised);
  EXPECT_EQ(again->windowX, 1200);
  EXPECT_EQ(again->windowW, 1500);
  EXPECT_EQ(again->windowH, 1000);
  // Destroying the object writes the profile a second time, so the check for doubled keys covers a
  // rewrite as well.
  again.reset();
  // Each key once, in its own section.
  std::string text = dir_.read("cfg/MERON.INI");
  // The key keeps the spelling found in the file, and no second line is added under another one.
  EXPECT_EQ(text.find("Siatka"), std::string::npos);
  EXPECT_EQ(text.find("siatka="), text.rfind("siatka="));
}

TEST_F(SettingsTest, AFileThatIsNoProfileIsNeitherReadNorWrittenOver) {
  const std::string path = dir_.file("cfg/MERON.INI");
  std::filesystem::create_directories(dir_.file("cfg"));
  std::filesystem::create_symlink("/dev/zero", path);
  {
    auto settings = make();
    settings->load();  // at once, not after 4 GB of zeros
    EXPECT_EQ(settings->density, 12);
    EXPECT_EQ(settings->problemTextId(), 2043);
    // Changes a value so that save has something new to write and must still refuse.
    settings->density = 5;
    EXPECT_FALSE(settings->save());
  }
  // Replacing the profile with a new file would have removed the link, both in save and when the
  // object was destroyed.
  EXPECT_TRUE(std::filesystem::is_symlink(path));

  // This removes the link itself. If it stayed, the next write would go through it to the device.
  std::filesystem::remove(path);
  // The valid key stands before the padding, so a density of 12 below proves that an oversized
  // file is not read even in part. The padding alone is as long as the limit, which puts the file
  // over it.
  const std::string tooLarge =
      "[Ustawienia]\nGestosc=7\n;" + std::string(kProfileMaxBytes, 'x') + "\n";
  writeIni(tooLarge);
  {
    auto settings = make();
    settings->load();
    EXPECT_EQ(settings->density, 12);
    EXPECT_EQ(settings->problemTextId(), 2044);
  }
  EXPECT_TRUE(dir_.read("cfg/MERON.INI") == tooLarge);  // unchanged (not printed: a megabyte)

  // A profile that was read, then replaced by something else before the end, is kept too.
  writeIni("[Ustawienia]\nGestosc=7\n");
  auto settings = make();
  settings->load();
  EXPECT_EQ(settings->density, 7);
  EXPECT_EQ(settings->problemTextId(), 0);
  writeIni(tooLarge);
  // The earlier load succeeded, so save has to examine the file again at the moment of writing.
  EXPECT_FALSE(settings->save());
  EXPECT_TRUE(dir_.read("cfg/MERON.INI") == tooLarge);  // unchanged (not printed: a megabyte)
}

// The first window ends at 1600 by 1050, inside 1920 by 1080 but not inside 1024 by 768. The last
// one is small enough, yet it starts 20 units left of the screen and is refused.
TEST_F(SettingsTest, PlacementIsUsedWhenItFitsTheScreen) {
  auto settings = make();
  settings->recordPlacement(false, false, 100, 50, 1500, 1000);
  EXPECT_TRUE(settings->placementFits(0, 0, 1920, 1080));
  EXPECT_FALSE(settings->placementFits(0, 0, 1024, 768));
  settings->recordPlacement(false, false, -20, 10, 400, 300);
  EXPECT_FALSE(settings->placementFits(0, 0, 1920, 1080));
}

TEST_F(SettingsTest, ActiveDateAndCompanyRules) {
  auto settings = make();
  settings->userDate = 2000;
  // The user's date is kept but has no effect until dateIsSet is on.
  EXPECT_EQ(settings->activeDate(), kToday);
  settings->dateIsSet = 1;
  EXPECT_EQ(settings->activeDate(), 2000);
  settings->activeCompany = 96;
  // Number 96 stays even though the callback knows no instrument at all, while 102 below is looked
  // up and, not being found, gives way to kNoInstrument.
  settings->validateCompany([](InstrumentNo) { return false; });
  EXPECT_EQ(settings->activeCompany, 96);
  settings->activeCompany = 102;
  settings->validateCompany([](InstrumentNo no) { return no == 100; });
  EXPECT_EQ(settings->activeCompany, kNoInstrument);
  // The rate is stored in tenths of a percent, so 123 means 12.3.
  settings->interestRate = 123;
  EXPECT_EQ(settings->interestPercent(), 12.3L);
}

}  // namespace
}  // namespace meron
