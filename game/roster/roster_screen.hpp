#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/widgets.hpp"
#include "game/roster/effect_scope.hpp"
#include "game/roster/upgrade_rule.hpp"
#include "game/screens/screen_base.hpp"

namespace game {

class Game;
class RosterShared;

// A roster screen: the common screen ground with the roster's shared sheets
// and popups; its timers and tweens carry the tag "roster:" and the scene name.
class RosterScreen : public ScreenBase {
 public:
  RosterScreen(Game& game, std::shared_ptr<RosterShared> shared);
  ~RosterScreen() override;

 protected:
  // Where the shared pieces (popup, flights, unlock effect) of this build live.
  EffectScope scope() const;

  // The title block at the top centre: the plate at half its size, the title
  // in FONT 30 and the two lines just outside the plate, or `lineWidths`
  // title widths from its centre when that is given and clears the plate. A
  // `rightLimit` (what stands right of the block, the currency bar) moves the
  // block left as far as its right line needs. Returns the block's centre x.
  double buildTitle(const std::string& title, double lineWidths = 0, double rightLimit = 0);
  // "Back" at the bottom left: `buttonClick` (on `clickChannel`, 0 the first
  // free one), then a cross-fade of `timeMs` to `to`, and this screen goes.
  std::shared_ptr<engine::Button> buildBack(const std::string& to, double timeMs, double w = 80, double h = 40,
                                            int clickChannel = 0);
  // A list that scrolls up and down only, with no background and the scroll
  // bar of "bg_slider.jpg" always shown, centred across at `y`. Its cards
  // reach `contentWidth` from the content's left edge; the window is that
  // and the bar's width, so the bar stands beside the cards, never on them.
  // Its window ends at the screen's bottom edge, so the scroll range ends
  // with the last row whole on screen and the bar whole beside it.
  std::shared_ptr<engine::ScrollView> buildList(const std::string& id, double contentWidth, double height, double y);
  // Lays out the bars of the lists once the build has filled them.
  void show(engine::SceneEvent& ev) override;

  // Frame `frame` (1-based) or the frame named `frameName` of a sheet module,
  // as a still picture; the sheet's image at w x h when the sheet or the frame
  // is missing (the missing sheet has its console line).
  engine::ObjectPtr sheetFrame(engine::Group* parent, const std::string& module, int frame,
                               const std::string& fallbackImage, double w, double h);
  engine::ObjectPtr sheetFrame(engine::Group* parent, const std::string& module, const std::string& frameName,
                               const std::string& fallbackImage, double w, double h);

  // One card of a roster list: its frame, glow, picture, name and rarity
  // caption, from the back; a locked card is dimmed under a lock. A touch that
  // begins on the picture (or the lock over it) calls `onChoose` at once, also
  // when the finger then moves to scroll; the rest of the card does not react.
  struct CardSpec {
    int id = 0;  // names end in it: "cardBG_3", "cardPortrait_3", ...
    double x = 0, y = 0;
    std::string bg;
    double bgW = 0, bgH = 0;
    std::string glow;
    double glowScale = 1;
    std::string sheet;  // the picture: frame `frame` of this sheet module
    int frame = 0;
    std::string fallbackImage;
    double pictureW = 0, pictureH = 0, pictureScale = 1;
    std::string name, rarity;
    double nameDy = 0, nameSize = 24, rarityDy = 0, raritySize = 18;
    bool locked = false;
    std::function<void()> onChoose;
  };
  void buildCard(engine::Group* content, const CardSpec& card);

  // A scene variable holding a whole number, as a number or as text;
  // `fallback` for anything else.
  int sceneInt(const std::string& variable, int fallback) const;

  // An unlock button of a detail screen: "Unlock" on its upper part, the
  // price under it with the currency icon at its left; acts on release.
  struct UnlockControl {
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::TextObject> price;
    std::shared_ptr<engine::ImageObject> icon;
    void setShown(bool on);  // alpha 1 and enabled, or alpha 0 and disabled
    void remove();
  };
  UnlockControl makeUnlockControl(const std::string& id, Currency c, double price, double x, double y,
                                  std::function<void()> onRelease);
  // The orange "Unlock at rank ..." in FONT 40 where the unlock buttons stand.
  std::shared_ptr<engine::TextObject> rankGateText(const std::string& s);

  std::shared_ptr<RosterShared> shared;

 private:
  engine::SheetPtr sliderSheet;
  std::vector<std::weak_ptr<engine::ScrollView>> lists;
};

}  // namespace game
