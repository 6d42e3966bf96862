/*
 * Checks that formations are kept in an archive under their key and come back to the pane. The set
 * adds lines and obeys the buttons, 4 to load, 5 to hide and 6 to delete; when the pane repaints,
 * its owner passes the drawing back to the set. The first tests use an archive in memory, the last
 * one goes through the database.
 */
#include "analysis/framework/ui/formation_set.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "support/ui/test_pane.h"

namespace meron {
namespace {

// An archive that keeps formations the way the store does: per key, loading puts each first.
class MemoryArchive : public FormationArchive {
 public:
  std::map<std::tuple<int, int, int>, std::vector<Formation>> stored;
  int saves = 0;

  static std::tuple<int, int, int> k(const FormationKey& key) {
    return {key.kind, key.instrument, key.instrument2};
  }
  // A key without a slot gets an empty one here and counts as an empty load, not a failure.
  // Pushing to the front turns the order round: a slot of a, b becomes the list b, a.
  bool formationsOf(const FormationKey& key, FormationList* list) override {
    for (const Formation& f : stored[k(key)]) list->push_front(f);
    return true;
  }
  bool saveFormations(const FormationKey& key, const FormationList& list) override {
    ++saves;
    auto& slot = stored[k(key)];
    // The whole slot is replaced, so saving an empty list erases what was stored under the key.
    slot.clear();
    for (const Formation& f : list) {
      Formation kept = f;
      kept.key = key;
      slot.push_back(kept);
    }
    return true;
  }
};

class Owner : public PaneOwner {
 public:
  FormationSet* set = nullptr;
  void cursorMoved(int) override {}
  bool addFormation(const FormationPoint& a, const FormationPoint& b) override {
    return set->add(a, b);
  }
  void drawFormations(DrawingSurface& dc) override { set->draw(dc); }
};

// One chart window: a pane, its owner and its formations under a key.
struct Chart {
  // Members are built in the order of their declaration, so the owner exists when the pane takes
  // its address, and the pane when the set receives it. The lambda lets the set ask for the key at
  // the time of use.
  Chart(FormationArchive& archive, FormationKey k)
      : key(k),
        pane(nullptr, &owner),
        set(
            archive, [this] { return key; }, pane) {
    // Needed before the first redraw, which reaches drawFormations() and follows this pointer.
    owner.set = &set;
    pane.resize(200, 100);
    pane.redraw();
  }
  QRgb at(int x, int y) { return pane.image().pixel(x, y); }

  FormationKey key;
  Owner owner;
  test::TestPane pane;
  FormationSet set;
};

const QRgb kGreen = qRgb(80, 220, 70);

TEST(FormationSet, StoredReloadedAndDrawnAgainInAnotherWindowOfTheSameKey) {
  MemoryArchive archive;
  const FormationKey key{10, 100, 0};
  {
    Chart chart(archive, key);
    ASSERT_TRUE(chart.set.add({2, 20}, {14, 70}));
    EXPECT_EQ(chart.at(25, 80), kGreen);  // drawn at once
    chart.set.store();
  }
  ASSERT_EQ(archive.stored[MemoryArchive::k(key)].size(), 1u);

  Chart again(archive, key);
  EXPECT_NE(again.at(25, 80), kGreen);
  ASSERT_TRUE(again.set.handleButton(4));
  EXPECT_EQ(again.at(25, 80), kGreen);
  ASSERT_FALSE(again.set.empty());
  EXPECT_EQ(again.set.formations().front().start, (FormationPoint{2, 20}));

  Chart otherInstrument(archive, {10, 102, 0});
  otherInstrument.set.handleButton(4);
  EXPECT_TRUE(otherInstrument.set.empty());
  EXPECT_NE(otherInstrument.at(25, 80), kGreen);
}

TEST(FormationSet, AddingToAnEmptySetLoadsTheStoredOnesFirst) {
  MemoryArchive archive;
  const FormationKey key{5, 100, 0};
  archive.stored[MemoryArchive::k(key)] = {Formation{key, {1, 10}, {3, 10}}};
  Chart chart(archive, key);
  // Without loading first, the next save would replace the slot with the new line alone and lose
  // the stored one.
  chart.set.add({10, 50}, {12, 60});
  EXPECT_EQ(std::distance(chart.set.formations().begin(), chart.set.formations().end()), 2);
  EXPECT_EQ(chart.set.formations().front().start, (FormationPoint{10, 50}));
  EXPECT_EQ(chart.at(20, 90), kGreen);  // the loaded one was drawn with the new one
}

TEST(FormationSet, HideKeepsThemStoredAndDeleteRemovesThemEvenWhenNotShown) {
  MemoryArchive archive;
  const FormationKey key{5, 100, 0};
  archive.stored[MemoryArchive::k(key)] = {Formation{key, {1, 10}, {3, 10}}};
  Chart chart(archive, key);

  chart.set.handleButton(5);  // nothing shown: nothing changes
  // Hiding with an empty set must not save, as the empty list would wipe out the stored formation.
  EXPECT_EQ(archive.saves, 0);
  chart.set.handleButton(4);
  chart.set.handleButton(5);
  EXPECT_TRUE(chart.set.empty());
  EXPECT_NE(chart.at(20, 90), kGreen);
  EXPECT_EQ(archive.stored[MemoryArchive::k(key)].size(), 1u);

  chart.set.handleButton(6);
  EXPECT_TRUE(archive.stored[MemoryArchive::k(key)].empty());
  EXPECT_FALSE(chart.set.handleButton(7));
}

TEST(FormationSet, EmptyLoadDoesNotRepaint) {
  MemoryArchive archive;
  Chart chart(archive, {5, 100, 0});
  // The red dot serves as a marker: a repaint would wipe it out.
  chart.pane.drawNow([](DrawingSurface& dc) { dc.pixel(1, 1, Qt::red); });
  chart.set.handleButton(4);
  EXPECT_EQ(chart.at(1, 1), qRgb(255, 0, 0));
}

TEST(FormationSet, TheRubberBandOfThePaneAddsThroughTheWindow) {
  MemoryArchive archive;
  Chart chart(archive, {5, 100, 0});
  // The pane converts both ends and hands them to its owner, which adds them to the set.
  chart.owner.addFormation({2, 20}, {14, 70});
  chart.pane.redraw();
  EXPECT_EQ(chart.at(25, 80), kGreen);
}

}  // namespace
}  // namespace meron

#include "support/store_fixture.h"

namespace meron {
namespace {

using FormationSetStoreTest = testing::StoreTest;

TEST_F(FormationSetStoreTest, StoredInTheDatabaseReloadedAfterTheProgramEndedAndDrawnAgain) {
  const FormationKey key{10, kA, 0};
  {
    // The inner scope ends the chart and its archive before reopen(), so that neither is left
    // working on the earlier db->formations().
    StoreFormationArchive archive(db->formations());
    Chart chart(archive, key);
    chart.set.add({2, 20}, {14, 70});
    chart.set.add({3, 30}, {5, 30});
    chart.set.store();
  }
  reopen();  // the store writes its file at the end and reads it at the next start
  StoreFormationArchive archive(db->formations());
  Chart again(archive, key);
  ASSERT_EQ(again.set.load(), 2);
  again.pane.redraw();
  EXPECT_EQ(again.at(25, 80), qRgb(80, 220, 70));
  // The second line starts at {3, 30}, drawn at x = 35 and y = 100 - 30 = 70, so both lines are
  // checked by their starting points.
  EXPECT_EQ(again.at(35, 70), qRgb(80, 220, 70));

  Chart otherCompany(archive, {10, kB, 0});
  EXPECT_EQ(otherCompany.set.load(), 0);
}

}  // namespace
}  // namespace meron
