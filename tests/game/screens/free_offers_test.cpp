// The home screen's free coin bag and gift chain: due at first start, one
// claim per visit, their countdowns on the stored clock, and each stage of the
// chain in turn.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/screens/hub.hpp"

namespace {

using hubtest::Hub;
using testsupport::GameHarness;

constexpr std::int64_t kStart = 1'700'000'000;

GameHarness::Options at(std::int64_t clock) {
  GameHarness::Options o;
  o.clockStart = clock;
  return o;
}

int saves(GameHarness& h) { return h.countPrinted("data saved"); }

TEST(FreeOffers, BothAreDueAfterTheFirstStartAndShowTheirReadyTextsAfterOneSecond) {
  Hub hub(at(kStart));
  hub.home(Hub::veteran);
  auto& h = *hub;
  auto bag = h.byName("homeCoinBag"), gift = h.byName("homeGift");
  ASSERT_TRUE(bag && gift);
  EXPECT_EQ(h.textOf("homeCoinBagText"), "checking...");
  EXPECT_EQ(h.textOf("homeGiftText"), "checking...");
  EXPECT_EQ(bag->alpha, 0.5);
  h.advance(1100);
  EXPECT_EQ(h.textOf("homeCoinBagText"), "FREE COINS!");
  EXPECT_EQ(h.textOf("homeGiftText"), "FREE GIFT!");
  EXPECT_EQ(bag->alpha, 1);
  EXPECT_EQ(gift->alpha, 1);
  // They stand in their places of the bottom bar, right of the chest and of the settings.
  EXPECT_GT(bag->x, h.byName("homeAlienChest")->x);
  EXPECT_GT(gift->x, h.byName("homeSettings")->x);
}

TEST(FreeOffers, TheBagPaysOnceAVisitAndCountsADayDown) {
  Hub hub(at(kStart));
  hub.home(Hub::veteran);
  auto& h = *hub;
  h.advance(1100);
  const int before = saves(h);
  const std::int64_t now = h.engine().clock().wallSeconds();
  ASSERT_TRUE(h.tapName("homeCoinBag"));
  EXPECT_EQ(saves(h), before + 1);
  const auto saved = h.savedOptions();
  EXPECT_EQ(saved["c_s_2"], 1000);
  EXPECT_EQ(saved["f_c_b_c_m"], 1);
  EXPECT_EQ(saved["f_c_b_t"], now);
  EXPECT_EQ(h.textOf("balance_c_s_2"), "1000");
  EXPECT_EQ(h.allNamed("flying_coins").size(), 100u);
  EXPECT_EQ(h.plays("sounds/sfx/coinsCollected.mp3").size(), 1u);
  EXPECT_TRUE(h.plays("sounds/sfx/buttonClick2.mp3").empty());  // the bag makes no click
  EXPECT_EQ(h.textOf("homeCoinBagText"), "checking...");
  EXPECT_EQ(h.byName("homeCoinBag")->alpha, 0.5);
  h.advance(1100);
  EXPECT_EQ(h.textOf("homeCoinBagText"), "23:59:59");

  // A second touch on this visit claims nothing.
  ASSERT_TRUE(h.tapName("homeCoinBag"));
  EXPECT_EQ(h.store().getNumber("c_s_2"), 1000);
  EXPECT_EQ(saves(h), before + 1);
}

TEST(FreeOffers, ATouchWhileCountingDownUsesUpTheVisit) {
  Hub hub(at(kStart));
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("f_c_b_t", static_cast<double>(kStart - 86400 + 3));  // due in 3 s
  });
  auto& h = *hub;
  h.advance(1100);
  ASSERT_TRUE(h.tapName("homeCoinBag"));
  EXPECT_EQ(h.store().getNumber("c_s_2"), 0);
  h.advance(3000);
  EXPECT_EQ(h.textOf("homeCoinBagText"), "FREE COINS!");
  ASSERT_TRUE(h.tapName("homeCoinBag"));
  EXPECT_EQ(h.store().getNumber("c_s_2"), 0);
  // The next build takes a touch again.
  hub.reenterHome();
  h.advance(1100);
  ASSERT_TRUE(h.tapName("homeCoinBag"));
  EXPECT_EQ(h.store().getNumber("c_s_2"), 1000);
}

TEST(FreeOffers, AClockSetBackShowsAWaitLongerThanThePeriod) {
  Hub hub(at(kStart));
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("f_c_b_t", static_cast<double>(kStart + 100));
  });
  auto& h = *hub;
  h.advance(1100);
  EXPECT_EQ(h.textOf("homeCoinBagText"), "24:01:39");
}

TEST(FreeOffers, TheGiftChainGoesThroughItsThreeStages) {
  struct Stage {
    const char* what;
    double coinClaims, gemClaims;
    const char* ready;
    const char* balance;
    double grant;
    const char* flying;
    std::size_t sprites;
    const char* after;  // one second after the claim
  } stages[] = {
      {"stage 1", 0, 0, "FREE GIFT!", "c_s_2", 100, "flying_coins", 100, "00:04:59"},
      {"stage 2", 9, 0, "FREE GEMS!", "g_s_3", 15, "flying_gems", 50, "00:09:59"},
      {"stage 3", 9, 5, "FREE TOKENS!", "a_t_4", 25, "flying_alienTokens", 50, "00:14:59"},
  };
  for (const Stage& st : stages) {
    SCOPED_TRACE(st.what);
    Hub hub(at(kStart));
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("f_g_m_c_m", st.coinClaims);
      s.update("f_g_g_c_m", st.gemClaims);
    });
    auto& h = *hub;
    h.advance(1100);
    EXPECT_EQ(h.textOf("homeGiftText"), st.ready);
    ASSERT_TRUE(h.tapName("homeGift"));
    EXPECT_EQ(h.savedOptions()[st.balance], st.grant);
    EXPECT_EQ(h.allNamed(st.flying).size(), st.sprites);
    EXPECT_EQ(h.plays("sounds/sfx/buttonClick2.mp3").back().channel, 4);
    h.advance(1100);
    EXPECT_EQ(h.textOf("homeGiftText"), st.after);
  }
}

TEST(FreeOffers, TheLastClaimOfAnOfferHidesItForGood) {
  Hub hub(at(kStart));
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("f_c_b_c_m", 9);
    s.update("f_g_m_c_m", 8);
  });
  auto& h = *hub;
  h.advance(1100);
  ASSERT_TRUE(h.tapName("homeCoinBag"));
  ASSERT_TRUE(h.tapName("homeGift"));
  EXPECT_EQ(h.store().getNumber("c_s_2"), 1100);
  EXPECT_FALSE(h.byName("homeCoinBag")->isEffectivelyVisible());
  EXPECT_FALSE(h.byName("homeGift")->isEffectivelyVisible());
  EXPECT_FALSE(h.shows("checking..."));

  // The next build: no bag any more, and the gift has moved on to gems.
  hub.reenterHome();
  EXPECT_EQ(h.byName("homeCoinBag"), nullptr);
  h.advance(1100);
  EXPECT_EQ(h.textOf("homeGiftText"), "FREE GEMS!");

  // Past the last stage the gift's place stays empty too.
  h.store().update("f_g_g_c_m", 5);
  h.store().update("f_a_t_c_m", 5);
  h.store().save();
  hub.reenterHome();
  EXPECT_EQ(h.byName("homeGift"), nullptr);
}

}  // namespace
