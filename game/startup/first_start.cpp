/*
 * Builds the table of keys a new save starts with and writes it into a SaveStore on the first
 * start. Builder collects plain values, clock offsets and numbered families into one list, which
 * firstStartDefaults() builds once and keeps. applyFirstStart() decides by the marker key, which
 * is itself in the table, so writing the defaults also ends the first-start state. Clock entries
 * are resolved against the current time only while being written.
 */
#include "game/startup/first_start.hpp"

#include <initializer_list>

namespace game {

namespace {

using engine::Value;

// Takes a double so that whole numbers such as num(1) are stored as double, the one type
// SaveStore::getNumber() accepts.
Value num(double v) { return Value{v}; }
Value flag(bool v) { return Value{v}; }
Value text(const char* v) { return Value{std::string(v)}; }

struct Builder {
  std::vector<DefaultKey> keys;

  void add(const char* key, Value v) { keys.push_back({key, std::move(v), false, 0}); }
  void ago(const char* key, std::int64_t seconds) { keys.push_back({key, Value{}, true, seconds}); }

  // A numbered family: `pattern` with '#' standing for the item number 1..n.
  static std::string name(const std::string& pattern, int n) {
    std::string out = pattern;
    // Only the first '#' is replaced, so "s_#_l_m" with 3 gives "s_3_l_m". A pattern without '#'
    // makes replace() throw std::out_of_range.
    out.replace(out.find('#'), 1, std::to_string(n));
    return out;
  }
  void each(const std::string& pattern, int count, Value v) {
    for (int n = 1; n <= count; ++n) keys.push_back({name(pattern, n), v, false, 0});
  }
  // The list's length sets how many keys are made, and the position sets the number: {80, 82} for
  // "s_#_h" gives s_1_h = 80 and s_2_h = 82.
  void each(const std::string& pattern, std::initializer_list<double> values) {
    int n = 1;
    for (double v : values) keys.push_back({name(pattern, n++), num(v), false, 0});
  }
  // Items listed in `on` get `yes`, the others `no`.
  void each(const std::string& pattern, int count, std::initializer_list<int> on, Value yes, Value no) {
    for (int n = 1; n <= count; ++n) {
      bool hit = false;
      // With count 12 and on = {1, 10}, items 1 and 10 get yes and the other ten get no. A number
      // in the list beyond count has no effect.
      for (int o : on) hit = hit || o == n;
      keys.push_back({name(pattern, n), hit ? yes : no, false, 0});
    }
  }
};

std::vector<DefaultKey> build() {
  Builder b;
  // Marker and settings.
  b.add("f_s_t_s_t", flag(true));
  b.add("s_e_o_o", flag(true));
  b.add("b_m_o_o", flag(true));
  b.add("play_sound", flag(true));
  b.add("avatar", text(""));
  b.add("u_h_c_a_i_b", num(0));

  // First-run progress and level state.
  b.add("f_t_g_l", num(0));
  b.add("f_t_e_t_l", num(0));
  b.add("g_i_f", num(0));
  b.add("m_p_l", num(1));
  b.add("d_m_p_l", num(1));
  b.add("i_s_r_n", num(0));

  // Player and balances.
  b.add("playerName", text(""));
  b.add("s_r_1", num(0));
  b.add("c_s_2", num(0));
  b.add("g_s_3", num(0));
  b.add("a_t_4", num(0));
  b.add("k_c_1", num(0));

  // Free offers: each clock one full cooldown in the past, so all are ready.
  b.ago("f_c_b_t", 86400);
  b.add("f_c_b_c_m", num(0));
  b.ago("f_g_m_t", 300);
  b.add("f_g_m_c_m", num(0));
  b.ago("f_g_g_t", 600);
  b.add("f_g_g_c_m", num(0));
  b.ago("f_a_t_t", 900);
  b.add("f_a_t_c_m", num(0));

  // Game modes and tickets.
  b.add("n_g_l", num(1));
  for (const char* k : {"d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) b.add(k, num(0));
  for (const char* k : {"d_g_l_s_o", "r_g_l_s_o", "s_g_l_s_o", "l_g_l_s_o", "c_g_l_s_o"}) b.add(k, num(0));
  for (const char* k : {"r_g_l_e", "s_g_l_e", "l_g_l_e"}) b.add(k, num(0));
  b.ago("r_g_l_e_t", 1800);
  b.ago("s_g_l_e_t", 1800);
  b.ago("l_g_l_e_t", 2700);
  b.add("s_g_l_s", num(0));
  b.add("s_g_l_c", num(0));

  // Rewarded adverts.
  b.ago("a_b_a_d_s", 7200);
  b.add("a_c_a_r", num(0));
  b.ago("d_c_a_d_s", 60);

  // Soldiers.
  b.each("h_s_c_#", 10, {1}, num(1), num(0));
  b.each("s_l_#", 12, {1, 10}, flag(true), flag(false));
  b.each("s_l_#_cst", {0, 3000, 5000, 10000, 9000, 11000, 15000, 20000, 17000, 22000, 25000, 30000});
  // Only items 4, 7, 9 and 10 get a _cst_g key, in addition to their _cst one. Reading it for
  // another number finds no default.
  b.add("s_l_4_cst_g", num(400));
  b.add("s_l_7_cst_g", num(800));
  b.add("s_l_9_cst_g", num(2000));
  b.add("s_l_10_cst_g", num(3000));
  b.each("s_#_l", 10, num(1));
  b.each("s_#_l_m", 10, num(10));
  b.each("s_#_h", {80, 82, 85, 85, 87, 90, 93, 95, 97, 103});
  b.each("s_#_h_m", {744, 764, 794, 794, 813, 841, 866, 889, 900, 960});

  // Guns.
  b.each("g_#_l", 15, num(1));
  b.each("g_#_l_m", 15, num(10));
  b.each("g_#_d", {30, 32, 34, 21, 18, 24, 22, 23, 26, 28, 20, 10, 12, 14, 16});
  b.each("g_#_d_m", {94, 101, 105, 67, 55, 75, 69, 71, 80, 86, 62, 30, 38, 44, 49});

  // Avatars.
  b.each("a_t_v_#", 16, {1}, flag(true), flag(false));
  b.each("a_t_v_#_e", 16, {1}, num(1), num(0));
  b.each("a_t_v_#_c", 16, num(0));

  // Alien pets.
  b.each("a_p_#", 4, flag(false));
  b.each("a_p_#_cst", 4, num(2000));
  b.each("a_p_#_e", 4, num(0));
  b.each("p_#_l", 4, num(1));
  b.each("p_#_l_m", 4, num(10));
  b.each("p_#_d", 4, num(5));
  b.each("p_#_d_m", 4, num(20));

  // Milestone rewards.
  b.each("c_r_#", 65, num(0));
  return b.keys;
}

}  // namespace

// The cached table stays right however late it is used, because clock keys hold an offset and not
// a time.
const std::vector<DefaultKey>& firstStartDefaults() {
  static const std::vector<DefaultKey> table = build();
  return table;
}

bool applyFirstStart(SaveStore& store, const engine::Clock& clock) {
  // get() gives false for a missing key, so a missing marker and a stored false look the same
  // here. A marker of another type, such as a number, does not count as a first start.
  const engine::Value marker = store.get("f_s_t_s_t");
  const bool firstStart = std::holds_alternative<bool>(marker) && !std::get<bool>(marker);
  if (!firstStart) {
    store.update("DEV_NOTE", kDevNote);
    store.save();
    return false;
  }
  // Keys of the table are overwritten, and keys outside it stay as they are. With the clock at
  // 1000000, f_g_m_t (300 seconds ago) becomes 999700.
  for (const auto& d : firstStartDefaults()) {
    if (d.clock)
      store.update(d.key, static_cast<double>(clock.wallSeconds() - d.agoSeconds));
    else
      store.update(d.key, d.value);
  }
  store.save();
  return true;
}

}  // namespace game
