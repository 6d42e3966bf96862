/*
 * Runs trades and cash changes through the holdings store of a test database and compares the
 * values it answers, the raw bytes of its file and the messages shown for a refusal. Some tests
 * call reopen() before reading, to prove that the state comes back from the file and not from
 * memory. The last suite goes the other way round: it writes hand-made bytes first and expects the
 * open to find the database damaged.
 */
#include "db/holdings_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/store_fixture.h"
#include "util/le_codec.h"

namespace meron {
namespace {

using HoldingsStoreTest = testing::StoreTest;

std::string real80(Real x) {
  std::string bytes(10, '\0');
  putReal(reinterpret_cast<std::uint8_t*>(bytes.data()), x);
  return bytes;
}

TEST_F(HoldingsStoreTest, TradesAreStoredInTheRecordLayout) {
  HoldingsStore& account = db->holdings();
  ASSERT_TRUE(account.setCash(1000));
  // The last two arguments are buy and changeCash. With changeCash false the price leaves the cash
  // alone, so only the 300 x 2 of the second trade is paid. The two purchases of kB + 1 merge into
  // one record, 7 + 3 = 10, which keeps its place before kA.
  ASSERT_TRUE(account.trade(kB + 1, 2, 7, true, false));
  ASSERT_TRUE(account.trade(kA, 2, 300, true, true));
  ASSERT_TRUE(account.trade(kB + 1, 2, 3, true, false));
  // 1000 = 1.953125 x 2^9; then 1000 - 300 x 2 = 400 = 1.5625 x 2^8.
  std::string cash400("\x00\x00\x00\x00\x00\x00\x00\xC8\x07\x40", 10);
  std::string expected = testing::smallStoreHeader(FileKind::Cas, 2, cash400) +
                         std::string("\x67\x00\x0A\x00\x00\x00", 6) +  // 103: 10 shares
                         std::string("\x64\x00\x2C\x01\x00\x00", 6);   // 100: 300 shares
  EXPECT_EQ(bytesOf(FileKind::Cas), expected);
  EXPECT_EQ(account.sharesHeld(kB + 1), 10);
  EXPECT_TRUE(account.holds(kA));
  EXPECT_FALSE(account.holds(kA + 1));
  EXPECT_EQ(account.holdingCount(), 2);

  reopen();
  EXPECT_EQ(db->holdings().holdings(), (std::vector<Holding>{{kB + 1, 10}, {kA, 300}}));
  EXPECT_EQ(db->holdings().cash(), 400);
}

TEST_F(HoldingsStoreTest, CashNeverDropsBelowZero) {
  HoldingsStore& account = db->holdings();
  ASSERT_TRUE(account.setCash(1000));
  // 25.5 x 100 = 2550 is more than the 1000 at hand. The purchase is still taken, and the cash
  // stops at 0 instead of going to -1550.
  ASSERT_TRUE(account.trade(kA, 25.5L, 100, true, true));
  EXPECT_EQ(account.cash(), 0);
  ASSERT_TRUE(account.trade(kA, 3, 10, false, true));
  EXPECT_EQ(account.cash(), 30);
  ASSERT_TRUE(account.trade(kA, 3, 10, false, false));
  EXPECT_EQ(account.cash(), 30);
  // The same floor holds for a direct change: 30 - 50 gives 0, not -20.
  ASSERT_TRUE(account.addCash(-50));
  EXPECT_EQ(account.cash(), 0);
  ASSERT_TRUE(account.addCash(12.5L));
  EXPECT_EQ(account.cash(), 12.5L);
  // The cash lies in the file header, in the ten bytes from offset 12.
  EXPECT_EQ(bytesOf(FileKind::Cas).substr(12, 10), real80(12.5L));
}

TEST_F(HoldingsStoreTest, SellingEveryShareRemovesTheHoldingAndShrinksTheFile) {
  HoldingsStore& account = db->holdings();
  ASSERT_TRUE(account.trade(kA, 1, 5, true, false));
  ASSERT_TRUE(account.trade(kB, 1, 6, true, false));
  ASSERT_TRUE(account.trade(kA + 1, 1, 7, true, false));
  std::size_t size = bytesOf(FileKind::Cas).size();
  // Selling all 5 shares takes out the 6-byte record, and the later ones move up in their old
  // order. The partial sale below, 6 - 2 = 4, keeps its record.
  ASSERT_TRUE(account.trade(kA, 1, 5, false, false));
  EXPECT_EQ(bytesOf(FileKind::Cas).size(), size - 6);
  EXPECT_EQ(account.holdings(), (std::vector<Holding>{{kB, 6}, {kA + 1, 7}}));
  ASSERT_TRUE(account.trade(kB, 1, 2, false, false));
  EXPECT_EQ(account.sharesHeld(kB), 4);
}

TEST_F(HoldingsStoreTest, RefusedTradesChangeNothing) {
  HoldingsStore& account = db->holdings();
  ASSERT_TRUE(account.setCash(100));
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  // Leaves room for exactly 5 more shares, so that buying 6 overflows the count by one and buying
  // 5 at the end just fits.
  ASSERT_TRUE(account.trade(kA, 1, kMost - 5, true, false));
  std::string before = bytesOf(FileKind::Cas);
  status.clear();
  struct Case {
    InstrumentNo no;
    Real price;
    std::int32_t shares;
    bool buy;
    bool changeCash;
    int message;
  };
  // Text 126 answers a bad share count, text 108 a price that is no number. The price cases set
  // changeCash, so the price would enter the cash.
  for (const Case& c : {Case{kA, 1, 6, true, false, 126},  // past the 32-bit count
                        Case{kB, 1, 0, true, false, 126}, Case{kA, 1, -1, false, false, 126},
                        Case{kB, kMissingValue, 1, true, true, 108},
                        Case{kB, std::numeric_limits<Real>::quiet_NaN(), 1, true, true, 108}}) {
    status.clear();
    EXPECT_FALSE(account.trade(c.no, c.price, c.shares, c.buy, c.changeCash));
    ASSERT_EQ(status.shown().size(), 1u);
    EXPECT_TRUE(status.lastBeeped());
    // The beginning alone is compared here; the line after the loop compares text 108 in full for
    // the last case.
    EXPECT_EQ(status.last().substr(0, 20), LoadText(c.message).substr(0, 20));
  }
  EXPECT_EQ(status.last(), LoadText(108));
  // A sale of one share more than is held, with or without the cash, says how many are held.
  for (bool changeCash : {false, true}) {
    status.clear();
    EXPECT_FALSE(account.trade(kA, 1, kMost - 4, false, changeCash));
    EXPECT_EQ(status.last(), FormatText(LoadText(178), static_cast<long>(kMost - 5)));
    EXPECT_TRUE(status.lastBeeped());
  }
  // Neither the file nor the values in memory may show a trace of the refusals above.
  EXPECT_EQ(bytesOf(FileKind::Cas), before);
  EXPECT_EQ(account.sharesHeld(kA), kMost - 5);
  EXPECT_FALSE(account.holds(kB));
  EXPECT_FALSE(account.setCash(std::numeric_limits<Real>::infinity()));
  EXPECT_EQ(account.cash(), 100);
  // A purchase that fits exactly is taken.
  EXPECT_TRUE(account.trade(kA, 1, 5, true, false));
  EXPECT_EQ(account.sharesHeld(kA), kMost);
}

TEST_F(HoldingsStoreTest, HeldPredicateShowsTheHeldInstruments) {
  // The bought instrument is neither first nor a company's own number, so a filter that looked at
  // companies instead of instruments would show the wrong items.
  ASSERT_TRUE(db->holdings().trade(kB + 1, 1, 1, true, false));
  InstrumentList list = db->instrumentList(false);
  EXPECT_TRUE(db->filter(list, ListPredicate::Held, 0));
  for (const InstrumentListItem& item : list.items)
    EXPECT_EQ(item.visible, item.number == kB + 1) << item.number;
}

TEST_F(HoldingsStoreTest, RemovingACompanysHoldingsRewritesTheFile) {
  HoldingsStore& account = db->holdings();
  ASSERT_TRUE(account.trade(kA, 1, 5, true, false));
  ASSERT_TRUE(account.trade(kB, 1, 6, true, false));
  ASSERT_TRUE(account.trade(kA + 1, 1, 7, true, false));
  // Given the number 101, the call drops the holdings of both 100 and 101, the two instruments of
  // one company, and leaves kB.
  ASSERT_TRUE(account.removeHoldingsOfCompany(kA + 1));
  reopen();
  EXPECT_EQ(db->holdings().holdings(), (std::vector<Holding>{{kB, 6}}));
}

using HoldingsStoreDeathTest = HoldingsStoreTest;

// Callers must ask holds() before sharesHeld() or a sale: an instrument without a record ends the
// program with code 3, while selling too many of a held one is merely refused. EXPECT_EXIT runs
// the statement in a child process, so the test itself goes on.
TEST_F(HoldingsStoreDeathTest, AskingForOrSellingWhatIsNotHeldIsFatal) {
  EXPECT_EXIT(db->holdings().sharesHeld(kA), ::testing::ExitedWithCode(3), "FATAL 71");
  EXPECT_EXIT(db->holdings().trade(kA, 1, 1, false, false), ::testing::ExitedWithCode(3),
              "FATAL 70");
}

// One damaged file: raw 6-byte records (16-bit number, 32-bit shares, low byte first) and the ten
// cash bytes for the header.
struct CasDamage {
  const char* what;
  std::string records;
  std::string cash;
};

// Takes the parameter interface alone, because the fixture already brings in the test base class
// and TestWithParam would add a second one.
class DamagedCasTest : public HoldingsStoreTest, public ::testing::WithParamInterface<CasDamage> {};

TEST_P(DamagedCasTest, MakesTheDatabaseDamaged) {
  const CasDamage& damage = GetParam();
  // The record count is worked out from the bytes, 12 / 6 = 2 for HeldTwice, so header and length
  // agree and the damage lies in the content alone.
  writeBytesOf(FileKind::Cas,
               testing::smallStoreHeader(FileKind::Cas, static_cast<int>(damage.records.size() / 6),
                                         damage.cash) +
                   damage.records);
  expectDamagedAtOpen();
}

// The shares are 0 in the first case and -1 in the second; the third lists number 100 twice. 0x60
// is number 96, an index. The cash bytes have all exponent bits set and a fraction, which makes a
// NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCasTest,
    ::testing::Values(CasDamage{"NoShares", std::string("\x64\x00\x00\x00\x00\x00", 6), ""},
                      CasDamage{"NegativeShares", std::string("\x64\x00\xFF\xFF\xFF\xFF", 6), ""},
                      CasDamage{"HeldTwice",
                                std::string("\x64\x00\x01\x00\x00\x00\x64\x00\x02\x00\x00\x00", 12),
                                ""},
                      CasDamage{"IndexHeld", std::string("\x60\x00\x01\x00\x00\x00", 6), ""},
                      CasDamage{"CashNotANumber", "",
                                std::string("\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x7F", 10)}),
    [](const ::testing::TestParamInfo<CasDamage>& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace meron
