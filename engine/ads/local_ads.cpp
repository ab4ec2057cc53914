/*
 * Puts a placeholder advert on the display's top layer and tells one listener how it goes. init()
 * stores the listener, and show() builds the advert's objects and starts a ticker that runs once a
 * second. The ticker's last call, or a press on the close box, leads to finish(), which takes the
 * view down and reports how the advert ended. The showing flag, set in show() and cleared in
 * finish(), refuses another advert in between.
 */
#include "engine/ads/local_ads.hpp"

namespace engine {

namespace {
bool known(const std::string& placement) {
  return placement == LocalAds::rewarded || placement == LocalAds::interstitial;
}
}  // namespace

// A length below 1 becomes 1, so the countdown has at least one tick to end on.
LocalAds::LocalAds(Display& display, Timers& timers, Console& console, int seconds)
    : display(display), timers(timers), console(console), seconds(seconds > 0 ? seconds : 1) {}

LocalAds::~LocalAds() {
  if (ticker) timers.cancel(ticker);
  if (auto v = view.lock()) v->removeSelf();
}

bool LocalAds::isShowing() const { return showing; }

// Runs the listener before returning, so callers must have their own state settled first.
void LocalAds::report(const std::string& phase, const std::string& where) {
  if (!listener) return;
  Listener fn = listener;  // the listener may call init again
  fn(AdEvent{phase, where});
}

void LocalAds::init(const std::string& gameId, bool testMode, Listener l) {
  listener = std::move(l);
  // Set at once, not with the delayed report: a show() straight after init() works, and its
  // "displayed" then comes before "init".
  initialised = true;
  TimerOptions opts;
  opts.owner = std::weak_ptr<const void>(life);
  timers.performWithDelay(0, [this](const TimerEvent&) { report("init", ""); }, opts);
}

bool LocalAds::isLoaded(const std::string& where) { return initialised && known(where) && !showing; }

void LocalAds::failLater(const std::string& where) {
  TimerOptions opts;
  opts.owner = std::weak_ptr<const void>(life);
  timers.performWithDelay(0, [this, where](const TimerEvent&) { report("failed", where); }, opts);
}

void LocalAds::show(const std::string& where) {
  if (!initialised) {
    console.print("Advert not shown: the advertising service is not started");
    return;
  }
  if (!known(where) || showing) {
    // When the placement is unknown and an advert is also up, the line gives the advert as the
    // reason.
    console.print("Advert not shown: " + (where.empty() ? std::string("(no placement)") : where) +
                  (showing ? " (an advert is up)" : " (unknown placement)"));
    failLater(where);
    return;
  }
  placement = where;
  const ContentArea& area = display.content();
  auto group = display.newGroup(display.topLayer().get());
  group->name = "advert";
  view = group;
  showing = true;

  // Oversized so letterbox margins are covered too; it takes every touch.
  auto cover = display.newRect(group.get(), area.centerX(), area.centerY(), area.width + 400, area.height + 400);
  cover->name = "adCover";
  cover->fill = Color::rgb(0.06f, 0.06f, 0.09f);
  cover->addEventListener("touch", [](Event&) { return true; });
  cover->addEventListener("tap", [](Event&) { return true; });

  TextOptions title;
  title.text = "Advert";
  title.x = area.centerX();
  title.y = area.centerY() - 20;
  title.fontSize = 56;
  title.align = "center";
  display.newText(group.get(), title)->name = "adTitle";

  TextOptions sub;
  sub.text = placement;
  sub.x = area.centerX();
  sub.y = area.centerY() + 40;
  sub.fontSize = 20;
  sub.align = "center";
  display.newText(group.get(), sub)->name = "adPlacement";

  TextOptions count;
  count.text = std::to_string(seconds);
  count.x = area.width - 110;
  count.y = 50;
  count.fontSize = 30;
  auto countText = display.newText(group.get(), count);
  countText->name = "adCountdown";
  countdown = countText;

  auto close = display.newRoundedRect(group.get(), area.width - 50, 50, 60, 60, 10);
  close->name = "adClose";
  close->fill = Color::rgb(0.3f, 0.3f, 0.35f);
  // Serves both events. A touch closes the advert only on release; its other phases are swallowed
  // here.
  auto closeNow = [this](Event& e) {
    if (e.name == "touch" && e.phase != Event::Phase::Ended) return true;
    // Deferred to the next tick: the advert's objects go while no listener of theirs runs.
    TimerOptions opts;
    opts.owner = std::weak_ptr<const void>(life);
    timers.performWithDelay(0, [this](const TimerEvent&) { finish("skipped"); }, opts);
    return true;
  };
  close->addEventListener("touch", closeNow);
  close->addEventListener("tap", closeNow);
  TextOptions x;
  x.text = "X";
  x.x = close->x;
  x.y = close->y;
  x.fontSize = 32;
  x.align = "center";
  display.newText(group.get(), x)->name = "adCloseLabel";

  TimerOptions opts;
  opts.iterations = seconds;
  opts.owner = std::weak_ptr<const void>(life);
  ticker = timers.performWithDelay(
      1000,
      [this](const TimerEvent& e) {
        // With seconds at 5, counts 1 to 4 show 4 down to 1, and count 5 leaves 0, which ends the
        // advert.
        const int left = seconds - e.count;
        if (left > 0) {
          if (auto c = countdown.lock()) c->setText(std::to_string(left));
          return;
        }
        // Cleared first, so that finish() does not cancel the timer whose callback is running.
        ticker = 0;
        finish("completed");
      },
      opts);

  // Comes last because the listener runs inside show(): the objects, the ticker and the flag are
  // in place by then.
  report("displayed", placement);
}

void LocalAds::finish(const std::string& phase) {
  if (!showing) return;  // closed twice, or closed as the countdown ended
  showing = false;
  if (ticker) timers.cancel(ticker);
  ticker = 0;
  if (auto v = view.lock()) v->removeSelf();
  view.reset();
  countdown.reset();
  // Copied so that the member can be cleared before the report. With the old advert's state gone,
  // the listener may call show() again from inside its callback.
  const std::string where = placement;
  placement.clear();
  report(phase, where);
}

}  // namespace engine
