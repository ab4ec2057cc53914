// "finalize": an object's listeners hear of its removal once, whatever
// removed it, and may take other objects with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "tests/support/display_stage.hpp"

using namespace engine;

TEST(Finalize, HeardOnceByWhateverRemovesTheObjectAndWhatItTakesGoesAtOnce) {
  struct Case {
    const char* what;
    std::function<void(Group& group, DisplayObject& item)> remove;
  } cases[] = {
      {"its own removeSelf", [](Group&, DisplayObject& item) { item.removeSelf(); }},
      {"twice", [](Group&, DisplayObject& item) { item.removeSelf(); item.removeSelf(); }},
      {"with its group", [](Group& group, DisplayObject&) { group.removeSelf(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::DisplayStage stage;
    auto group = stage.display.newGroup();
    auto item = stage.display.newRect(group.get(), 100, 100, 20, 20);
    // A companion drawn after it in the same group, as a hint over its pickup.
    auto companion = stage.display.newRect(group.get(), 100, 60, 40, 20);
    std::vector<std::string> heard;
    item->addEventListener("finalize", [&, weak = WeakObject(companion)](Event& e) {
      heard.push_back(e.name + (e.target.get() == item.get() ? " of the item" : " of something else"));
      if (auto o = weak.lock()) o->removeSelf();
      return false;
    });
    item->addEventListener("tap", [&](Event&) {
      heard.push_back("tap");
      return true;
    });
    c.remove(*group, *item);
    EXPECT_EQ(heard, std::vector<std::string>{"finalize of the item"});
    EXPECT_TRUE(companion->isRemoved());
    EXPECT_EQ(companion->parent(), nullptr);
    EXPECT_FALSE(item->hasListener("finalize"));
  }
}
