#pragma once
#include <array>

#include "game/startup/position.hpp"

namespace game {

// Where the home screen puts its controls. The tutorial overlay points at the
// same places, so both read them from here.
struct HomeLayout {
  struct Point {
    double x = 0, y = 0;
  };
  Point avatar;                 // the avatar button (and its frame)
  Point gameMode;               // the "Game Mode:" button
  Point battleBeside;           // Battle, right of the Game Mode button
  Point battleAlone;            // Battle on the centre line
  Point seasonBar;              // the season reward bar's place
  // Balance boxes: two columns, three rows (the lower row has keys only).
  double balanceLeftX = 0, balanceRightX = 0;
  std::array<double, 3> balanceRowY{};
  // The bottom bar: guns, soldiers, alien pets, leaderboard, Alien Chest, free
  // coin bag, settings, gift.
  std::array<Point, 8> bottomBar{};
  enum BottomSlot { guns, soldiers, alienPets, leaderboard, alienChest, coinBag, settings, gift };

  static HomeLayout from(const Position& p) {
    HomeLayout h;
    h.avatar = {p.L + 80, p.T + 48};
    h.gameMode = {p.CX - 65, p.T + 50};
    h.battleBeside = {p.CX + 65, p.T + 50};
    h.battleAlone = {p.CX, p.T + 50};
    h.seasonBar = {p.CX, p.T + 110};
    h.balanceLeftX = p.R - 262;
    h.balanceRightX = p.R - 118;
    h.balanceRowY = {p.T + 34, p.T + 66, p.T + 98};
    for (std::size_t i = 0; i < h.bottomBar.size(); ++i)
      h.bottomBar[i] = {p.L + 50 + 75 * static_cast<double>(i), p.B - 40};
    return h;
  }
};

}  // namespace game
