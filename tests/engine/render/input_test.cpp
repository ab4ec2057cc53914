/*
 * Feeds made-up SDL events through SDL's own queue into an open renderer and checks what pollInput
 * hands back: touches in content units, keys by name, text and quit. The window tests open a Rig
 * with headless off, and the two that read events poll once first, so that start-up events do not
 * mix with the pushed ones. After that the order of pushing is the order expected back. Two
 * further tests cover a frame drawn in a window and a headless renderer, which yields no events.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include "tests/engine/render/render_fixtures.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// SDL_Event is a union: motion and button events keep their position in different members, so the
// type decides which one is filled.
void pushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

}  // namespace

// The window backend on SDL's dummy video driver: no display needed.
class WindowInput : public ::testing::Test {
 protected:
  // Runs before the test body, so the driver is set before open() starts SDL video. The last
  // argument 0 leaves a driver already named in the environment as it is.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_F(WindowInput, MouseIsTouchZeroInContentUnitsThroughTheLetterbox) {
  Rig rig(960, 640, false);
  ASSERT_TRUE(rig.renderer.open());
  rig.renderer.pollInput();  // window start-up events
  // Portrait content on the landscape window: scale 2/3, bars of 266.7 on each side.
  rig.display.setContent(ContentArea::fromPixels(640, 960));
  pushMouse(SDL_MOUSEMOTION, 10, 10);  // no button: not a touch
  pushMouse(SDL_MOUSEBUTTONDOWN, 333, 200);
  pushMouse(SDL_MOUSEMOTION, 400, 300);
  pushMouse(SDL_MOUSEBUTTONUP, 400, 300);
  const auto events = rig.renderer.pollInput();
  ASSERT_EQ(events.size(), 3u);
  const Event::Phase phases[] = {Event::Phase::Began, Event::Phase::Moved, Event::Phase::Ended};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].kind, InputEvent::Kind::touch);
    EXPECT_EQ(events[i].phase, phases[i]);
    EXPECT_EQ(events[i].id, 0);
  }
  // Worked back through the letterbox: (333 - 266.7) / (2/3) = 99.5 and 200 / (2/3) = 300. The
  // tolerance of 0.6 covers the whole-pixel mouse position.
  EXPECT_NEAR(events[0].x, 100, 0.6);
  EXPECT_NEAR(events[0].y, 300, 0.6);
  EXPECT_NEAR(events[2].x, 200, 0.6);
  EXPECT_NEAR(events[2].y, 450, 0.6);
}

TEST_F(WindowInput, KeysByLowerCaseNameTextAndQuit) {
  Rig rig(960, 640, false);
  ASSERT_TRUE(rig.renderer.open());
  rig.renderer.pollInput();
  pushKey(SDL_KEYDOWN, SDLK_f);
  pushKey(SDL_KEYDOWN, SDLK_f, true);  // auto-repeat is not a new press
  pushKey(SDL_KEYUP, SDLK_f);
  pushKey(SDL_KEYUP, SDLK_ESCAPE);
  pushKey(SDL_KEYUP, SDLK_AC_BACK);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
  SDL_PushEvent(&text);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const auto events = rig.renderer.pollInput();
  // Seven events went in; the repeated key press is dropped and the other six keep their order.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].key, "f");
  EXPECT_TRUE(events[0].down);
  EXPECT_EQ(events[1].key, "f");
  EXPECT_FALSE(events[1].down);
  EXPECT_EQ(events[2].key, "escape");
  EXPECT_EQ(events[3].key, "back");
  EXPECT_EQ(events[4].kind, InputEvent::Kind::text);
  EXPECT_EQ(events[4].text, "é");
  EXPECT_EQ(events[5].kind, InputEvent::Kind::quit);
}

TEST_F(WindowInput, WindowFrameDrawsAndScreenshots) {
  Rig rig(320, 480, false);
  ASSERT_TRUE(rig.renderer.open());
  auto r = rig.display.newRect(nullptr, rig.display.content().centerX(), rig.display.content().centerY(), 100, 100);
  r->fill = Color{0, 1, 0, 1};
  rig.renderer.draw();
  auto f = rig.frame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(near(pixel(f.get(), f->w / 2, f->h / 2), Rgb{0, 255, 0}));
}

TEST(HeadlessInput, HasNoEvents) {
  Rig rig;
  ASSERT_TRUE(rig.renderer.open());
  EXPECT_TRUE(rig.renderer.pollInput().empty());
  // With no window these calls have nothing to act on and must simply return.
  rig.renderer.startTextInput();
  rig.renderer.stopTextInput();
}
