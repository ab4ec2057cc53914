/*
 * Checks what a start of the game writes into the save file: 327 default values on a first start,
 * and just a developer note on a later one. The fixture loads an empty store in a temp folder,
 * each store test runs applyFirstStart on it, and the results are read back from storage.json, not
 * from the store's memory. The stored value of f_s_t_s_t decides between the two paths, so the
 * tests differ mainly in what they put there beforehand. A manual clock makes the time-based
 * defaults exact numbers.
 */
#include "game/startup/first_start.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/io/json_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Json;
using engine::Value;

constexpr std::int64_t kStart = 1'700'000'000;

// Members are built in the order written: the store takes the console, the clock and the folder
// from those above it.
struct FirstStartFixture : ::testing::Test {
  testsupport::TempDir dir{"drelvik-first"};
  engine::Console console;
  engine::ManualClock clock{kStart};
  game::SaveStore store{console, clock, dir.path(), dir.file("storage.json")};

  FirstStartFixture() {
    // The folder is still empty, so load() creates an empty save file and prints a line of its
    // own.
    console.setEcho(false);
    store.init();
    store.load();
  }
  Json options() { return Json::parse(dir.read("storage.json")).at("options"); }
};

TEST(FirstStartDefaults, TableHoldsEach327KeysOnce) {
  const auto& table = game::firstStartDefaults();
  std::set<std::string> names;
  // The set drops repeats, so its size matches the table's only when no key occurs twice.
  for (const auto& d : table) names.insert(d.key);
  EXPECT_EQ(table.size(), 327u);
  EXPECT_EQ(names.size(), 327u);
  EXPECT_EQ(names.count("DEV_NOTE"), 0u);
}

TEST_F(FirstStartFixture, NewSaveFileGetsEveryDefaultAndOneSave) {
  console.clear();
  EXPECT_TRUE(game::applyFirstStart(store, clock));
  // The missed marker lookup prints the first line; one "data saved" means the defaults reach the
  // disk in a single write.
  EXPECT_EQ(console.lines(), (std::vector<std::string>{"no field f_s_t_s_t", "data saved"}));

  const Json o = options();
  EXPECT_EQ(o.size(), 327u);
  struct Expect {
    const char* key;
    Json value;
  };
  const Expect expected[] = {
      {"f_s_t_s_t", true}, {"s_e_o_o", true}, {"b_m_o_o", true}, {"play_sound", true}, {"avatar", ""},
      {"playerName", ""}, {"m_p_l", 1}, {"d_m_p_l", 1}, {"n_g_l", 1}, {"d_g_l", 0}, {"c_g_l", 0},
      {"c_s_2", 0}, {"g_s_3", 0}, {"a_t_4", 0}, {"k_c_1", 0}, {"s_r_1", 0},
      {"r_g_l_e", 0}, {"s_g_l_e", 0}, {"l_g_l_e", 0},
      {"h_s_c_1", 1}, {"h_s_c_2", 0}, {"h_s_c_10", 0},
      {"s_l_1", true}, {"s_l_2", false}, {"s_l_9", false}, {"s_l_10", true}, {"s_l_12", false},
      {"s_l_1_cst", 0}, {"s_l_2_cst", 3000}, {"s_l_9_cst", 17000}, {"s_l_12_cst", 30000},
      {"s_l_4_cst_g", 400}, {"s_l_7_cst_g", 800}, {"s_l_9_cst_g", 2000}, {"s_l_10_cst_g", 3000},
      {"s_10_l", 1}, {"s_7_l_m", 10}, {"s_1_h", 80}, {"s_10_h", 103}, {"s_1_h_m", 744}, {"s_10_h_m", 960},
      {"g_1_d", 30}, {"g_12_d", 10}, {"g_15_d", 16}, {"g_3_d_m", 105}, {"g_15_d_m", 49}, {"g_15_l_m", 10},
      {"a_t_v_1", true}, {"a_t_v_2", false}, {"a_t_v_1_e", 1}, {"a_t_v_16_e", 0}, {"a_t_v_16_c", 0},
      {"a_p_4", false}, {"a_p_1_cst", 2000}, {"p_2_d", 5}, {"p_4_d_m", 20}, {"p_3_l_m", 10},
      {"c_r_1", 0}, {"c_r_65", 0},
      // Clock keys: exactly one cooldown before the start, so every offer is ready.
      {"f_c_b_t", kStart - 86400}, {"f_g_m_t", kStart - 300}, {"f_g_g_t", kStart - 600},
      {"f_a_t_t", kStart - 900}, {"r_g_l_e_t", kStart - 1800}, {"s_g_l_e_t", kStart - 1800},
      {"l_g_l_e_t", kStart - 2700}, {"a_b_a_d_s", kStart - 7200}, {"d_c_a_d_s", kStart - 60},
  };
  for (const auto& e : expected) {
    // Stops here on a missing key, because at() below would throw.
    ASSERT_TRUE(o.contains(e.key)) << e.key;
    EXPECT_EQ(o.at(e.key), e.value) << e.key;
  }
}

TEST_F(FirstStartFixture, LaterStartsOnlyAddTheDevNote) {
  game::applyFirstStart(store, clock);
  const Json first = options();
  // With the clock moved on, defaults applied a second time would show as changed clock keys in
  // the comparison below.
  clock.advance(5000);
  console.clear();

  EXPECT_FALSE(game::applyFirstStart(store, clock));
  EXPECT_EQ(console.lines(), std::vector<std::string>{"data saved"});
  Json second = options();
  EXPECT_EQ(second.at("DEV_NOTE"), game::kDevNote);
  second.erase("DEV_NOTE");
  EXPECT_EQ(second, first);
}

TEST_F(FirstStartFixture, MarkerStoredAsFalseResetsEveryDefault) {
  game::applyFirstStart(store, clock);
  store.update("f_s_t_s_t", false);
  store.update("c_s_2", 999);
  store.save();
  // 999 going back to 0 shows that values already stored are overwritten, not just missing ones
  // filled in.
  EXPECT_TRUE(game::applyFirstStart(store, clock));
  EXPECT_EQ(options().at("c_s_2"), 0);
  EXPECT_EQ(options().at("f_s_t_s_t"), true);
}

TEST_F(FirstStartFixture, MarkerOfAnotherTypeIsNotAFirstStart) {
  // Only missing or false counts: a progress file must not be reset over a type slip.
  store.update("f_s_t_s_t", 1);
  // The test itself does not save this, so finding 999 in the file also shows that this path ends
  // with a save.
  store.update("c_s_2", 999);
  EXPECT_FALSE(game::applyFirstStart(store, clock));
  EXPECT_EQ(options().at("c_s_2"), 999);
}

}  // namespace
