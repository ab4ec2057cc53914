/*
 * Builds the leaderboard view from the local ranking file. create() lays out the title, then a
 * scroll view whose content makeHeader() and makeRow() fill from top to bottom. An invisible
 * marker closes the list and must come last, because its place is measured from what is already
 * there. Inside the list, positions count from the content's own middle, CW / 2, and not from the
 * screen's CX.
 */
#include "game/screens/rank_screen.hpp"

#include "engine/display/text_fit.hpp"
#include "engine/io/files.hpp"
#include "game/game.hpp"

namespace game {

namespace {
// Columns of the list, from its centre line, and the room of each field's
// text: a field longer than a name this game sends shrinks into it.
constexpr double kBadgeX = -300, kNameX = -150, kScoreX = 70, kLevelX = 250;
// Texts are centred on their column, so from the centre line the name spans -270 to -30, the score
// -10 to 150 and the level 165 to 335. The badge ends at -275 and the row band at 350; check the
// neighbours before widening a column.
constexpr double kNameWidth = 240, kScoreWidth = 160, kLevelWidth = 170;
}  // namespace

// Runs on every visit because Back leaves with the default Removal::drop, which discards this
// object.
RankScreen::RankScreen(Game& game, std::shared_ptr<ScreenShared> shared) : Screen(game, std::move(shared)) {
  // The module's load: the store as last saved (a failed read keeps memory).
  game.store().init();
  game.store().load();
}

// Row 7 gives "cut/7.jpg" whatever randomBand holds; row 11 with randomBand 5 gives "5.jpg".
std::string RankScreen::bandFor(std::size_t row, long long randomBand) {
  if (row <= 10) return "scene/rank/img/cut/" + std::to_string(row) + ".jpg";
  return "scene/rank/img/" + std::to_string(randomBand) + ".jpg";
}

// The limits are tested from the smallest up, so the order matters: row 2 would also pass the
// later tests. Rows 11 to 50 share one image, and later rows get none.
std::string RankScreen::badgeFor(std::size_t row) {
  if (row <= 3) return "scene/rank/img/ranking/top_" + std::to_string(row) + ".png";
  if (row <= 10) return "scene/rank/img/ranking/top_4_10.png";
  if (row <= 50) return "scene/rank/img/ranking/top_21_50.png";
  return "";
}

void RankScreen::create(engine::SceneEvent&) {
  beginBuild();
  auto& eng = game.engine();
  auto& display = eng.display();
  const Position& pos = game.position();

  auto bg = display.newImageRect(root(), "scene/rank/img/rankBG.jpg", pos.CWA, pos.CHA);
  bg->name = "rankBackground";
  bg->x = pos.CX;
  bg->y = pos.CY;
  bg->alpha = 0.1;

  auto plate = display.newImageRect(root(), "scene/game/img/gui/decoTitle.png", 250, 42.5);
  plate->x = pos.CX;
  plate->y = pos.T + 32;
  text(root(), "Rankings", pos.CX, plate->y, 30, "rankTitle");
  for (const auto& [file, dx] : {std::pair{"scene/game/img/gui/decoLineLeft.png", -175.0},
                                 std::pair{"scene/game/img/gui/decoLineRight.png", 175.0}}) {
    auto line = display.newImageRect(root(), file, 80, 6);
    line->x = pos.CX + dx;
    line->y = plate->y;
  }
  text(root(), "Leaderboard refreshes every 5-8 minutes!", pos.CX, pos.T + 72, 24, "rankNote");

  engine::ScrollViewOptions so;
  so.id = "rankList";
  so.width = pos.CW;
  so.height = pos.CH - 100;
  so.x = pos.CX;
  // Puts the list's lower edge on the bottom of the screen; the 100 units taken off its height
  // leave room for the title and note.
  so.y = pos.B - so.height / 2;
  so.hideBackground = true;
  so.horizontalScrollDisabled = true;
  so.scrollBar.sheet = sliderBarSheet();
  so.scrollBar.alwaysShown = true;  // also over an empty list
  list = eng.widgets().newScrollView(root(), so);

  makeHeader();
  const auto entries = RankingFile::read(eng.files().documentPath(RankingFile::kFileName));
  // The row number is the entry's place in the file; nothing is sorted by score here.
  for (std::size_t i = 0; i < entries.size() && i < kMaxRows; ++i) makeRow(i + 1, entries[i]);
  // A margin under the last row; inserting it also sizes the scroll bar.
  auto end = display.newRect(nullptr, 0, 0, 1, 1);
  end->isVisible = false;
  end->x = pos.CW / 2;
  // With three rows the last band is centred at 210 and ends at 238, so the marker sits at 258.
  end->y = list->content()->localBounds().yMax + 20;
  list->insert(end);

  engine::ButtonOptions back = buttonLook("rankBack", "Back", 30, 80, 50);
  back.x = pos.L + 50;
  back.y = pos.B - 30;
  back.onRelease = [this](const engine::ButtonEvent&) {
    // Checked before the sound, so a second tap during the change does not click again.
    if (isLeaving()) return;
    play(game.sfx().buttonClick, 4);
    leaveTo("scene.home", 500);
  };
  eng.widgets().newButton(root(), back);
}

// The header takes the first 60-unit slot, centred at 30, which is why makeRow() starts one slot
// lower.
void RankScreen::makeHeader() {
  auto& display = game.engine().display();
  engine::Group* content = list->content();
  const double cx = game.position().CW / 2, y = kRowSpacing / 2;
  auto band = display.newRect(content, cx, y, 700, 56);
  band->name = "rankHeader";
  band->fill = engine::Color::rgb(0, 0, 0);
  band->alpha = 0.2;
  text(content, "Name", cx + kNameX, y, 20, "rankHeaderName");
  // The column headed "Rank" shows the entry's score field; the place in the list stands in the
  // badge column.
  text(content, "Rank", cx + kScoreX, y, 20, "rankHeaderScore");
  text(content, "Story Level", cx + kLevelX, y - 9, 16, "rankHeaderLevel");
  text(content, "(R) = Reborn", cx + kLevelX, y + 9, 16, "rankHeaderReborn");
}

void RankScreen::makeRow(std::size_t row, const RankingEntry& e) {
  auto& display = game.engine().display();
  engine::Group* content = list->content();
  const std::string n = std::to_string(row);
  const double cx = game.position().CW / 2;
  // Row 1 is centred at 90 and row 2 at 150; bands 56 high leave a gap of 4 between rows.
  const double y = kRowSpacing / 2 + kRowSpacing * static_cast<double>(row);
  const long long randomBand = row > 10 ? game.engine().random().next(1, 12) : 0;
  auto band = display.newImageRect(content, bandFor(row, randomBand), 700, 56);
  band->name = "rankBand_" + n;
  band->x = cx;
  band->y = y;
  band->alpha = 0.4;
  const std::string badge = badgeFor(row);
  if (!badge.empty()) {
    auto b = display.newImageRect(content, badge, 50, 50);
    b->name = "rankBadge_" + n;
    b->x = cx + kBadgeX;
    b->y = y;
  }
  // The first three rows show a badge alone, rows 4 to 50 a number drawn over the badge, and later
  // rows a number alone.
  if (row >= 4) text(content, n, cx + kBadgeX, y, 20, "rankNumber_" + n);
  engine::fitText(*text(content, e.name, cx + kNameX, y, 22, "rankName_" + n), engine::kMinReadableFontSize,
                  kNameWidth);
  engine::fitText(*text(content, e.score, cx + kScoreX, y, 22, "rankScore_" + n), engine::kMinReadableFontSize,
                  kScoreWidth);
  engine::fitText(*text(content, e.text, cx + kLevelX, y, 22, "rankLevel_" + n), engine::kMinReadableFontSize,
                  kLevelWidth);
}

}  // namespace game
