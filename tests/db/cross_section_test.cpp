// The cross-section read against reading each session on its own (quotesOfSession, through
// quoteOf), over generated markets: missing quotations, companies listed part of the way in,
// rights blocks, the indices, numbers outside the index, sessions asked out of order or twice,
// and every choice of fields.
#include "db/cross_section.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/demo_database.h"
#include "db/sessions.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

using testing::TempDir;

// The record quoteOf gives, the fields not asked left blank.
QuoteRecord onlyAsked(const QuoteRecord& q, QuoteFields fields) {
  QuoteRecord kept;
  if (fields.prices) kept.price = q.price;
  if (fields.turnovers) kept.turnover = q.turnover;
  if (fields.notes) kept.note = q.note;
  return kept;
}

// Every instrument, a third of them hidden, then the two indices.
InstrumentList everyInstrumentOf(const Database& db) {
  InstrumentList list = db.instrumentList(false);
  for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i].visible = i % 3 != 2;
  for (InstrumentNo index : {kWig, kWig20}) {
    InstrumentListItem item;
    item.number = index;
    item.visible = true;
    list.items.push_back(item);
  }
  return list;
}

TEST(CrossSectionTest, GivesWhatEachSessionReadAloneGives) {
  struct Market {
    int companies;
    int sessions;
    std::uint64_t seed;
  };
  const QuoteFields fieldChoices[] = {kEveryQuoteField,
                                      {.prices = true, .turnovers = true},
                                      {.prices = true},
                                      {.turnovers = true, .notes = true},
                                      {}};
  for (const Market& market : {Market{40, 1500, 1991}, Market{25, 900, 7}}) {
    TempDir dir(false);
    std::string why;
    DemoOptions options;
    options.companies = market.companies;
    options.sessions = market.sessions;
    options.seed = market.seed;
    ASSERT_TRUE(buildDemoDatabase(dir.path(), options, &why)) << why;
    Database db(dir.path());
    ASSERT_EQ(db.open(), Database::kOpened) << db.problem();
    const int last = db.sessions().lastSession();
    const int length = db.sessions().length();

    // The fixture holds what the read must get right.
    bool listedLater = false, laterRightsBlock = false;
    for (int position = 0; position < db.companyCount(); ++position) {
      const Company& c = db.companyAt(position);
      listedLater |= db.quotedRange(c.number()).first > db.sessions().firstSession();
      for (const CompanyEvent& e : c.events())
        laterRightsBlock |=
            e.kind == EventKind::Rights && e.rightsSessionCount > 0 && e.rightsBase > 0;
    }
    EXPECT_TRUE(listedLater) << market.companies;
    EXPECT_TRUE(laterRightsBlock) << market.companies;

    InstrumentList every = everyInstrumentOf(db);
    InstrumentList listed = db.instrumentList(true);
    db.filter(listed, ListPredicate::ListedAtDay, db.sessions().dateOf(last));
    // The sets chosen by hand are read with every choice of fields, the run over the whole
    // index with the choices in turn.
    std::vector<std::vector<int>> sessionSets = {{last},
                                                 {last, last - 5},
                                                 {last, last - 1, last - 10},
                                                 {last - 10, last, last - 1},
                                                 {0, 1, length + 3, -2},
                                                 {last, last},
                                                 {1, 2, 3, 4}};
    const std::size_t chosenByHand = sessionSets.size();
    for (int s = 11; s <= length; s += 2) sessionSets.push_back({s, s - 1, s - 10});

    int missingWhileQuoted = 0;
    auto check = [&](const InstrumentList& list, const std::vector<int>& sessions,
                     QuoteFields fields) {
      std::vector<std::vector<QuoteRecord>> got;
      ASSERT_TRUE(readCrossSection(db, list, sessions, fields, &got));
      ASSERT_EQ(got.size(), sessions.size());
      std::vector<InstrumentNo> visible;
      for (const InstrumentListItem& item : list.items)
        if (item.visible) visible.push_back(item.number);
      for (std::size_t j = 0; j < sessions.size(); ++j) {
        std::vector<QuoteRecord> alone;
        ASSERT_TRUE(db.quotesOfSession(sessions[j], list, &alone));
        ASSERT_EQ(got[j].size(), alone.size());
        for (std::size_t k = 0; k < alone.size(); ++k) {
          const QuotedRange quoted = db.quotedRange(visible[k]);
          missingWhileQuoted +=
              isMissing(alone[k].price) && sessions[j] > quoted.first && sessions[j] < quoted.last;
          EXPECT_EQ(got[j][k], onlyAsked(alone[k], fields))
              << "session " << sessions[j] << ", instrument " << visible[k];
        }
      }
    };
    for (const InstrumentList* list : {&every, &listed}) {
      for (std::size_t set = 0; set < sessionSets.size(); ++set) {
        if (set < chosenByHand) {
          for (const QuoteFields& fields : fieldChoices) check(*list, sessionSets[set], fields);
        } else {
          check(*list, sessionSets[set], fieldChoices[set % std::size(fieldChoices)]);
        }
      }
    }
    EXPECT_GT(missingWhileQuoted, 0);
  }
}

}  // namespace
}  // namespace meron
