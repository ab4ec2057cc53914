#include "game/soldiers/soldier.hpp"

#include <cmath>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/game.hpp"
#include "game/level/hud_places.hpp"
#include "game/level/level_context.hpp"
#include "game/rounding.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

namespace {

constexpr const char* kObjectsSheet = "scene.game.lib.sprites.objects_sprite";
constexpr int kPainChannel = 18;
// Apart from the pain and footstep channels (18 and 15), so stopping the alarm cuts off neither.
constexpr int kAlarmChannel = 20;

// One row of animation data; loadSheets passes the fields to makeSequence in this order.
struct SequenceSpec {
  const char* name;
  const char* first;
  int count;
  double timeMs;
  int loops;  // 0 endless, 1 once
};

// The names say soldier_1 for whichever soldier is played, because these rows are applied to the
// sheet picked by info.number. GameButtons uses the same names as plain strings, so a rename has
// to be made there too.
constexpr SequenceSpec kBodySequences[] = {
    {"soldier_1_sideWalk", "walk_side_1", 4, 500, 0},    {"soldier_1_backWalk", "walk_back_1", 4, 500, 0},
    {"soldier_1_frontWalk", "walk_front_1", 4, 500, 0},  {"soldier_1_sideIdle", "idle_side_1", 4, 1000, 0},
    {"soldier_1_sideShoot", "shoot_side_1", 4, 600, 0},  {"soldier_1_backShoot", "shoot_back_1", 3, 600, 0},
    {"soldier_1_frontShoot", "shoot_front_1", 4, 600, 0}, {"soldier_1_sideThrow", "throw_side_3", 2, 100, 1},
    {"soldier_1_backThrow", "throw_back_3", 2, 100, 1},  {"soldier_1_frontThrow", "throw_front_3", 2, 100, 1},
    {"soldier_1_deadSide", "dead_side_1", 5, 600, 1},
};

constexpr SequenceSpec kObjectSequences[] = {
    {"explosion", "explosion_1", 7, 400, 1},
    {"grenade", "grenade_1", 5, 600, 0},
};

// Like SequenceSpec but with its own sheet module, since each ability may draw from a different
// one. A row is chosen by comparing sequence with info.abilitySequence.
struct AbilitySheet {
  std::string_view sequence;
  const char* module;
  const char* first;
  int count;
  double timeMs;
  int loops;
};

// magnetEffect and rocketFlameEffect are two names for the same frames.
constexpr AbilitySheet kAbilitySheets[] = {
    {"abilityShield", "scene.game.lib.sprites.shield.shield_sprite", "shield-0", 15, 1500, 0},
    {"mineBlow", "scene.game.lib.sprites.enemies.robot_10_sprite", "bomb_001", 7, 700, 1},
    {"magnetEffect", "scene.game.lib.sprites.magnet.magnet_sprite", "magnetEffect_0", 15, 1500, 0},
    {"portal", "scene.game.lib.sprites.portal.portal_sprite", "portal_0", 15, 1500, 0},
    {"rocketFlameEffect", "scene.game.lib.sprites.magnet.magnet_sprite", "magnetEffect_0", 15, 1500, 0},
};

// A sheet that stands in for a missing one, so the soldier still has a body.
engine::SheetPtr placeholderSheet(const std::string& path) {
  auto s = std::make_shared<engine::ImageSheet>();
  s->path = path;
  // A single frame of 60 by 100 covering the whole sheet.
  s->frames.push_back(engine::SheetFrame{0, 0, 60, 100});
  s->sheetContentWidth = 60;
  s->sheetContentHeight = 100;
  return s;
}

}  // namespace

Soldier::Soldier(LevelContext& level, const SoldierData& data)
    : ctx(level), info(data), buttons(std::make_unique<GameButtons>(level)) {}

Soldier::~Soldier() = default;

void Soldier::loadSheets() {
  auto& console = ctx.engine().console();
  // create calls this each time, so without clearing the rows would pile up.
  sequenceData.clear();
  objectSequenceData.clear();
  abilitySequenceData.clear();

  const std::string bodyModule = "scene.game.lib.sprites.soldier_" + std::to_string(info.number) + "_sprite";
  const SheetDescriptor* bodySheet = ctx.sheet(bodyModule);
  const SheetDescriptor* objectSheet = ctx.sheet(kObjectsSheet);
  // A sequence without frames is logged and left out; the others still load.
  auto add = [&](std::vector<engine::SpriteSequence>& into, const SheetDescriptor* d, const auto& spec) {
    if (!d) return;
    if (auto s = makeSequence(*d, spec.name, spec.first, spec.count, spec.timeMs, spec.loops))
      into.push_back(*s);
    else
      console.print(std::string("sequence ") + spec.name + " has no frames in " + d->moduleName());
  };
  if (bodySheet) {
    body = bodySheet->getSheet();
    for (const auto& spec : kBodySequences) add(sequenceData, bodySheet, spec);
  } else {
    console.print("missing sheet " + bodyModule);
    body = placeholderSheet("scene/game/img/sprites/soldier_" + std::to_string(info.number) + "_sprite.png");
  }
  if (objectSheet) {
    objects = objectSheet->getSheet();
    for (const auto& spec : kObjectSequences) add(objectSequenceData, objectSheet, spec);
  } else {
    console.print(std::string("missing sheet ") + kObjectsSheet);
    objects = placeholderSheet("scene/game/img/sprites/objects_sprite.png");
  }
  // Stays null when no row matches or when the matching sheet is missing.
  abilitySheet = nullptr;
  for (const auto& a : kAbilitySheets) {
    if (a.sequence != info.abilitySequence) continue;
    const SheetDescriptor* d = ctx.sheet(a.module);
    if (!d) {
      console.print(std::string("missing sheet ") + a.module);
      break;
    }
    abilitySheet = d->getSheet();
    if (auto s = makeSequence(*d, std::string(a.sequence), a.first, a.count, a.timeMs, a.loops))
      abilitySequenceData.push_back(*s);
    // At most one row applies, so the search ends with the first match.
    break;
  }
}

Character& Soldier::create(engine::Group& group, double x, double y) {
  auto& eng = ctx.engine();
  auto& disp = eng.display();
  auto& store = ctx.store();
  soldierGroup = &group;
  // Otherwise a new soldier made after a death would ignore all damage.
  deathRan = false;
  bomb = nullptr;
  abilityBtn = nullptr;

  // 1.
  loadSheets();

  // 2.
  soldierObj = std::make_unique<Character>();
  // The assignment above destroyed any earlier Character. GameButtons keeps a bare pointer to it
  // until buttons->create below binds the new one.
  Character& c = *soldierObj;
  c.sprite = disp.newSprite(&group, body, sequenceData);
  c.sprite->name = "character";
  c.sprite->x = x;
  c.sprite->y = y;
  c.myName = std::string(info.displayName);
  // Full health comes from the store and is the base for the bar's width and colours.
  maximum = store.getNumber(std::string(info.healthKey));
  c.characterHealth = maximum;
  c.isDead = false;

  // 3. The host paused the world while building; the soldier sets it running.
  eng.physics().start();
  engine::BodyDef def;
  def.type = engine::BodyDef::Type::dynamicBody;
  engine::FixtureDef box;
  box.shape = engine::FixtureDef::Shape::polygon;
  // A box 10 wide and 80 tall, joined by a circle of radius 20 at its centre.
  box.points = {5, 40, 5, -40, -5, -40, -5, 40};
  box.density = 0.5;
  box.friction = 0.1;
  box.bounce = 0.1;
  engine::FixtureDef circle;
  circle.shape = engine::FixtureDef::Shape::circle;
  circle.radius = 20;
  circle.density = 0.5;
  circle.friction = 0.1;
  circle.bounce = 0.1;
  def.fixtures = {box, circle};
  // Up and down are walking directions here, so gravity must not pull on him.
  def.gravityScale = 0;
  // Keeps collisions from tipping him over.
  def.fixedRotation = true;
  if (!eng.physics().addBody(c.sprite, def)) eng.console().print("the soldier has no body");
  c.setID(Character::kID);
  c.sprite->set("ID2", std::string(Character::kID2));

  // 4.
  idle();
  // 5.
  buttons->create(group, c, [this] { idle(); });
  // 6. Soldier 1 earns his grenade by winning the first Story level.
  const double storyLevel = store.getNumber("m_p_l");
  if (info.number != 1 || storyLevel > 1) setupBomb();
  // 7.
  buildHealthBar();
  // 8. ...and his ability by winning the second.
  if (info.number != 1 || storyLevel > 2) {
    // The button is built even when ability is null; a tap then just runs the cooldown.
    setupAbility();
    if (ability) ability->setup(*this);
  }
  // 9.
  return c;
}

void Soldier::idle() {
  if (!soldierObj || !soldierObj->sprite) return;
  soldierObj->sprite->setSequence("soldier_1_sideIdle");
  soldierObj->sprite->play();
}

void Soldier::buildHealthBar() {
  auto& disp = ctx.engine().display();
  const engine::Bounds at = HudPlaces(ctx.position()).healthBar;
  const double y = HudPlaces::midY(at);
  barBG = disp.newImageRect(soldierGroup, "scene/soldiers/img/hp_black_bg.png", at.width() - 1, at.height());
  barBG->anchorX = 0;
  barBG->x = at.xMin;
  barBG->y = y;
  barBG->strokeWidth = 1;
  barBG->alpha = 0.6;
  barBG->name = "healthBarBG";

  bar = disp.newRect(soldierGroup, at.xMin, y, at.width(), at.height());
  bar->anchorX = 0;
  bar->x = at.xMin;
  bar->fill = engine::Color::rgb(0, 1, 0);
  bar->set("health", static_cast<double>(nearestWhole(maximum)));
  bar->name = "healthBar";

  engine::TextOptions t;
  t.text = wholeText(maximum);
  t.font = ctx.game.globals().FONT;
  t.fontSize = 24;
  barText = disp.newText(soldierGroup, t);
  barText->anchorX = 0;
  barText->x = at.xMin + 80;
  barText->y = y;
  barText->name = "healthText";
}

void Soldier::updateHealth(double amount) {
  // A level ends once: no damage after his death or a win.
  if (deathRan || !soldierObj || !bar || ctx.levelFinished()) return;
  auto& eng = ctx.engine();
  // Null when the soldier has no sound by that name; the damage still counts.
  const auto* pain = ctx.sfxGame().byName(info.painSound);
  if (pain) ctx.play(*pain, kPainChannel);

  const double now = bar->getNumber("health") - amount;
  // The rounded value is what the next hit starts from, while the colour, width and death tests
  // below use now as it stands.
  bar->set("health", static_cast<double>(nearestWhole(now)));
  if (barText) barText->setText(wholeText(now));

  // With a maximum of 200, health above 100 is green, above 40 yellow, and below 40 red with the
  // alarm.
  const double M = maximum;
  if (now > M * 50 / 100) {
    bar->fill = engine::Color::rgb(0, 1, 0);
  } else if (now > M * 20 / 100) {
    bar->fill = engine::Color::rgb(1, 1, 0);
  } else if (now < M * 20 / 100) {
    // Each further hit in the red comes through here, so the old alarm is stopped before the loop
    // starts again.
    eng.audio().stop(kAlarmChannel);
    ctx.play(ctx.sfxGame().lowPlayerHealth, kAlarmChannel, -1);
    bar->fill = engine::Color::rgb(1, 0, 0);
  }
  // At 90 of 200 the bar is 90 wide. The test on M avoids a division by zero, and die sets the
  // width when health runs out.
  if (now > 0 && M > 0) bar->width = 200 * now / M;
  if (now <= 0) die();
}

// Called from updateHealth, which has already checked soldierObj and bar.
void Soldier::die() {
  // Set before anything else, so damage arriving from here on, such as the next ring of the same
  // grenade, returns at once.
  deathRan = true;
  auto& eng = ctx.engine();
  auto& store = ctx.store();
  Character& c = *soldierObj;
  // 1.
  if (barText) barText->setText("");
  bar->width = 0;
  // 2.
  c.isDead = true;
  chracterIsDead = true;
  // 3.
  c.sprite->setSequence("soldier_1_deadSide");
  c.sprite->play();
  // 4. Robots pass through him from now on.
  c.clearID();
  eng.physics().setSensor(*c.sprite, true);
  // 5.
  if (ability) ability->onDeath(*this);
  // 6.
  if (auto* coins = ctx.pieces.updateCoins.get()) coins->updateCollectedCoins();
  if (auto* score = ctx.pieces.updateScore.get()) score->updateCollectedScore();
  // 7.
  eng.scenes().showOverlay("scene.game.lib.gameOverOverlay");
  // 8.
  store.update("g_i_f", 1);
  store.save();
  // 9.
  std::string line = "===== Player died. GAME IS FINISHED =====";
  // Read back after the update above, so the line shows the value just stored.
  if (info.deathLineWithValue) line += "\t" + wholeText(store.getNumber("g_i_f"));
  eng.console().print(line);
}

void Soldier::showCharacterHit() {
  if (!soldierObj || !soldierObj->sprite) return;
  soldierObj->sprite->alpha = 0.5;
  // Passed to the timer as its owner, so the delayed call is tied to this sprite and not to a
  // later soldier's.
  std::weak_ptr<const void> owner = soldierObj->sprite;
  ctx.engine().timers().performWithDelay(
      200, [this](const engine::TimerEvent&) { characterHit(); }, ctx.timerOptions(1, owner));
}

void Soldier::characterHit() {
  if (soldierObj && soldierObj->sprite) soldierObj->sprite->alpha = 1;
}

// ---- Grenade and ability buttons -------------------------------------------

void Soldier::setupBomb() {
  const Position& pos = ctx.position();
  // Centred 100 to the left of the ability button and 80 lower, so the two 64 wide buttons do not
  // meet.
  bomb = std::make_shared<CooldownButton>(ctx, *soldierGroup, "scene/game/img/ability/bomb.png", pos.CW - 160,
                                          pos.CH - 100, 5, "bomb", [this] { tapBomb(); });
}

void Soldier::tapBomb() {
  if (!bomb || !bomb->isEnabled()) return;
  ctx.play(ctx.sfxGame().abilityClick);
  // Done before the cooldown starts, since startCooldown just dims. The isEnabled test above then
  // turns away taps until bombIsCool.
  bomb->button()->setEnabled(false);
  createCooldown(*bomb);
  doAction(bomb->which());
}

void Soldier::doAction(const std::string& tag) {
  if (tag == "bomb" && soldierObj) throwGrenade(soldierObj->x(), soldierObj->y());
}

// The button is held weakly, so a cooldown still running does not keep alive one that create has
// dropped.
void Soldier::createCooldown(CooldownButton& button, double seconds) {
  std::weak_ptr<CooldownButton> weak = button.weak_from_this();
  button.startCooldown(seconds, [this, weak] {
    if (auto b = weak.lock()) bombIsCool(*b);
  });
}

void Soldier::bombIsCool(CooldownButton& button) { button.cooled(); }

void Soldier::setupAbility() {
  const Position& pos = ctx.position();
  abilityBtn = std::make_shared<CooldownButton>(ctx, *soldierGroup, std::string(info.abilityPicture), pos.CW - 60,
                                                pos.CH - 180, info.abilityCooldown, "ability", [this] { tapAbility(); });
}

void Soldier::tapAbility() {
  if (!abilityBtn || !abilityBtn->isEnabled()) return;
  ctx.play(ctx.sfxGame().abilityClick);
  abilityBtn->button()->setEnabled(false);
  abilityCooldown(*abilityBtn);
  doAbilityAction(abilityBtn->which());
}

void Soldier::doAbilityAction(const std::string& tag) {
  if (tag == "ability" && ability) ability->run(*this);
}

// Works like createCooldown but ends in abilityIsCool.
void Soldier::abilityCooldown(CooldownButton& button, double seconds) {
  std::weak_ptr<CooldownButton> weak = button.weak_from_this();
  button.startCooldown(seconds, [this, weak] {
    if (auto b = weak.lock()) abilityIsCool(*b);
  });
}

void Soldier::abilityIsCool(CooldownButton& button) { button.cooled(); }

void Soldier::throwGrenade(double x, double y, GrenadeStyle style) {
  if (!soldierObj || !soldierGroup) return;
  auto& eng = ctx.engine();
  auto& disp = eng.display();
  GameButtons& controls = *buttons;

  // 1.
  auto grenade = disp.newSprite(soldierGroup, objects, objectSequenceData);
  grenade->name = "grenade";
  grenade->x = x;
  grenade->y = y;
  grenade->setSequence("grenade");
  grenade->play();
  engine::BodyDef def;
  // Without gravity the grenade stays on the path of the tween and lies still until it explodes.
  def.gravityScale = 0;
  if (!eng.physics().addBody(grenade, def)) eng.console().print("the grenade has no body");

  // 2.
  struct Throw {
    const char* facing;
    double sx, sy, ex, ey;
    const char* sequence;
  };
  // Offsets from the thrower, start then end. Thrown right from (200, 300), the grenade starts at
  // (220, 290) and lands at (300, 300).
  static constexpr Throw kThrows[] = {
      {"left", -20, -10, -100, 0, "soldier_1_sideThrow"},
      {"right", 20, -10, 100, 0, "soldier_1_sideThrow"},
      {"up", 0, -30, 0, -60, "soldier_1_backThrow"},
      {"down", 0, 30, 0, 60, "soldier_1_frontThrow"},
  };
  const std::string facing = controls.moveDirectionState;
  // Right is the fallback for a facing that matches no row.
  const Throw* t = &kThrows[1];
  for (const auto& candidate : kThrows)
    if (facing == candidate.facing) t = &candidate;
  // Stops him before the throwing pose is set below; when he was walking this runs idle, which
  // would replace that pose.
  controls.setMovement(0, 0);
  grenade->x = x + t->sx;
  grenade->y = y + t->sy;
  auto move = ctx.tween();
  move.x = x + t->ex;
  move.y = y + t->ey;
  move.time = 400;
  // 4. Back to idle, unless the player has turned meanwhile.
  move.onComplete = [this, facing](const engine::ObjectPtr&) {
    if (buttons->moveDirectionState == facing) idle();
  };
  eng.transitions().to(grenade, std::move(move));
  soldierObj->sprite->setSequence(t->sequence);
  soldierObj->sprite->play();

  // 3. The throw, then the grenade rolling.
  engine::PlayOptions throwSound;
  // The sound may end after the level is gone, so the life token is tested before ctx is touched.
  // The rolling sound follows only when completed is true.
  throwSound.onComplete = [this, life = ctx.lifeToken(), repeats = style.rollingRepeats](int, bool completed) {
    if (completed && !life.expired()) ctx.play(ctx.sfxGame().grenadeRolling, 0, repeats);
  };
  eng.audio().play(ctx.sfxGame().grenadeThrow, std::move(throwSound));

  // 5.
  std::weak_ptr<engine::SpriteObject> weak = grenade;
  // The fuse starts with the throw, so the grenade lies for about 1600 ms after its 400 ms flight.
  // The pointer is weak and isRemoved is tested because the grenade may have left the display by
  // then.
  eng.timers().performWithDelay(
      2000,
      [this, weak, style](const engine::TimerEvent&) {
        if (auto g = weak.lock(); g && !g->isRemoved()) explode(g, style);
      },
      ctx.timerOptions(1, std::weak_ptr<const void>(grenade)));
}

void Soldier::explode(const std::shared_ptr<engine::SpriteObject>& grenade, GrenadeStyle style) {
  auto& eng = ctx.engine();
  auto& disp = eng.display();
  // Taken before the grenade is removed; the blast, the flash and the distance below all use this
  // point.
  const double gx = grenade->x, gy = grenade->y;

  // 1.
  auto blast = disp.newCircle(soldierGroup, gx, gy, 80);
  // Fully transparent: the circle is there for its body, and the flash is what the player sees.
  blast->fill = engine::Color::rgb(0, 0, 0, 0);
  blast->name = "grenadeBlast";
  auto flash = disp.newSprite(soldierGroup, objects, objectSequenceData);
  flash->name = "grenadeExplosion";
  flash->x = gx;
  flash->y = gy - 40;
  flash->setSequence("explosion");
  flash->play();
  ctx.play(ctx.sfxGame().grenadeExplosion);
  // 2.
  grenade->removeSelf();
  // 3. Robots that touch the blast take the router's damage.
  engine::BodyDef def;
  // Static, so the blast stays in place and contacts do not push it away.
  def.type = engine::BodyDef::Type::staticBody;
  if (!eng.physics().addBody(blast, def)) eng.console().print("the blast has no body");
  blast->set("myName", std::string("circle"));

  // 5. (the removal, 500 ms after the explosion)
  std::weak_ptr<engine::DisplayObject> weakBlast = blast, weakFlash = flash;
  // Until then a robot can still walk into the blast. The explosion animation lasts 400 ms and
  // plays once, so it has finished by the time it is removed.
  eng.timers().performWithDelay(
      500,
      [weakBlast, weakFlash](const engine::TimerEvent&) {
        if (auto b = weakBlast.lock()) b->removeSelf();
        if (auto f = weakFlash.lock()) f->removeSelf();
      },
      ctx.timerOptions());

  // 4. Self-damage by the three rings, each share on its own.
  if (!soldierObj || !soldierObj->sprite) return;
  const double d = std::hypot(soldierObj->x() - gx, soldierObj->y() - gy);
  // Each share is taken from full health, not from what is left.
  const double M = ctx.store().getNumber(std::string(info.healthKey));
  struct Ring {
    double radius, percent;
  };
  // The shares add up from the outside in. With a maximum of 100, a distance of 80 costs 30, a
  // distance of 50 costs 30 + 40 = 70, and a distance of 5 costs 120, which kills even at full
  // health.
  for (const Ring r : {Ring{100, 30}, Ring{60, 40}, Ring{10, 50}}) {
    // The edge counts as inside: a soldier who stays put after a sideways throw is 100 away and
    // loses 30 percent; after a throw up or down he is 60 away and loses 70.
    if (d > r.radius) continue;
    updateHealth(M * r.percent / 100);
    if (style.hitFlash) showCharacterHit();
  }
}

}  // namespace game
