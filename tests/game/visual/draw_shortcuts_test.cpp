// The drawing shortcuts (nothing drawn under an opaque full-screen image,
// opaque images unblended) change no pixel: frames of the title, the home
// screen and a battle, drawn with and without them, encode to the same PNG.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using testsupport::GameHarness;

struct Frames {
  std::string fast, plain;
  int fastCalls = 0, plainCalls = 0;
};

Frames drawBothWays(GameHarness& h) {
  auto& r = h.engine().renderer();
  Frames f;
  r.setDrawShortcuts(false);
  EXPECT_TRUE(r.encodePng(f.plain));
  f.plainCalls = r.drawCalls();
  r.setDrawShortcuts(true);
  EXPECT_TRUE(r.encodePng(f.fast));
  f.fastCalls = r.drawCalls();
  return f;
}

TEST(DrawShortcuts, TheTitleTheHomeScreenAndABattleLookTheSame) {
  GameHarness h;
  h.start();
  h.advance(3000);
  {
    SCOPED_TRACE("title");
    const Frames f = drawBothWays(h);
    EXPECT_TRUE(f.fast == f.plain);
  }
  h.store().update("f_t_g_l", 1.0);
  h.store().update("f_t_e_t_l", 1.0);
  h.engine().scenes().gotoScene("scene.home");
  ASSERT_TRUE(h.waitFor("scene.home", 3000));
  h.advance(2000);
  {
    SCOPED_TRACE("home");
    const Frames f = drawBothWays(h);
    EXPECT_TRUE(f.fast == f.plain);
  }
  h.engine().scenes().setVariable("varSoldierID", 1.0);
  h.engine().scenes().gotoScene("scene.playGUI");
  ASSERT_TRUE(h.waitFor("scene.playGUI", 3000));
  h.advance(15000);  // the first robots are in
  h.tapName("bomb");
  h.advance(2100);  // the blast and its flash
  {
    SCOPED_TRACE("battle");
    const Frames f = drawBothWays(h);
    EXPECT_TRUE(f.fast == f.plain);
    // The start-up backdrop under the map is no longer drawn.
    EXPECT_LT(f.fastCalls, f.plainCalls);
  }
}

}  // namespace
