// The command-line tool speaks one language, the program's: its help, its usage lines and its
// messages are Polish, whichever way the user asks.
#include <gtest/gtest.h>

#include <string>

#include "support/meron_binary.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

using testing::CliRun;
using testing::runMeron;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Words that would give away an English text among the Polish ones (option names such as
// --sessions are the tool's interface, not its language).
void expectNoEnglish(const std::string& text) {
  for (const char* word : {"Usage", "usage", " the ", "print", "install", "build", "store", "draws",
                           "list ", "database", " sessions", "needs", "cannot"})
    EXPECT_FALSE(has(text, word)) << word << " in:\n" << text;
}

TEST(CliHelpTest, HelpAndUsageArePolishLikeDashDashHelp) {
  CliRun help = runMeron("help");
  ASSERT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Użycie: meron", 0), 0u) << help.out;
  for (const char* line : {"meron db init KATALOG", "zakłada pustą bazę danych",
                           "meron db dump KATALOG", "jako JSON", "meron import KATALOG PLIK",
                           "zrzut teletekstu", "meron render KATALOG RODZAJ", "do pliku PNG"})
    EXPECT_TRUE(has(help.out, line)) << line << " in:\n" << help.out;
  // Field and option names are the tool's interface and stay as they are.
  EXPECT_TRUE(has(help.out, "--size SZERxWYS"));
  expectNoEnglish(help.out);

  CliRun dashHelp = runMeron("--help");
  ASSERT_EQ(dashHelp.status, 0) << dashHelp.err;
  EXPECT_EQ(dashHelp.out.rfind("Użycie: meron", 0), 0u) << dashHelp.out;

  CliRun wrong = runMeron("db nonsense");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err.rfind("Użycie: meron", 0), 0u) << wrong.err;
}

TEST(CliHelpTest, MessagesArePolish) {
  CliRun noDirectory = runMeron("db init");
  EXPECT_EQ(noDirectory.status, 2);
  EXPECT_EQ(noDirectory.err, "meron: użycie: meron db init KATALOG\n");

  testing::TempDir empty(false);
  CliRun noDatabase = runMeron("db dump " + empty.path());
  EXPECT_EQ(noDatabase.status, 1);
  EXPECT_EQ(noDatabase.err,
            "meron: w " + empty.path() + " nie ma bazy danych (brak katalogu DANE)\n");

  CliRun init = runMeron("db init " + empty.path());
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_EQ(init.out, "założono pustą bazę danych w " + empty.path() + "/DANE\n");
  CliRun check = runMeron("db check " + empty.path());
  EXPECT_EQ(check.out, "baza danych w " + empty.path() + " jest w porządku\n");

  CliRun render = runMeron("render " + empty.path() + " 5 --size 0x10 --out x.png");
  if (render.status != 2) {  // 2: built without the user interface
    EXPECT_EQ(render.status, 1);
    EXPECT_TRUE(has(render.err, "--size wymaga SZERxWYS")) << render.err;
  }
}

}  // namespace
}  // namespace meron
