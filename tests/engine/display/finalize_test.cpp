// "finalize": an object's listeners hear of its removal once, whatever
// removed it, children before their group; they may remove or move objects
// and the tree stays sound.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// A live group with one object, and a group to remove: first, sub {inner}, last.
// Every object records its name when it hears "finalize".
struct Tree {
  testsupport::DisplayStage stage;
  Display& display = stage.display;
  GroupPtr live = display.newGroup();
  ObjectPtr stray = display.newRect(live.get(), 0, 0, 10, 10);
  GroupPtr doomed = display.newGroup();
  ObjectPtr first = display.newRect(doomed.get(), 0, 0, 10, 10);
  GroupPtr sub = display.newGroup(doomed.get());
  ObjectPtr inner = display.newRect(sub.get(), 0, 0, 10, 10);
  ObjectPtr last = display.newRect(doomed.get(), 0, 0, 10, 10);
  ObjectPtr fresh;  // what a listener makes, when it does
  int lateCalls = 0;  // of a listener added while the removal runs
  std::vector<std::string> heard;

  Tree() {
    const char* names[] = {"live", "stray", "doomed", "first", "sub", "inner", "last"};
    auto objects = all();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      objects[i]->name = names[i];
      objects[i]->addEventListener("finalize", [this, i, names](Event& e) {
        heard.push_back(names[i]);
        EXPECT_EQ(e.target->name, names[i]);
        return false;
      });
    }
  }
  std::vector<ObjectPtr> all() const { return {live, stray, doomed, first, sub, inner, last}; }
  // Listeners capture the tree, never an object, so nothing keeps itself alive.
  void onFinalize(const ObjectPtr& obj, std::function<void()> fn) {
    obj->addEventListener("finalize", [fn = std::move(fn)](Event&) {
      fn();
      return false;
    });
  }
};

// Every child in the tree is live and names its group as its parent.
void expectSound(const Group& g) {
  for (const auto& c : g.getChildren()) {
    EXPECT_EQ(c->parent(), &g) << c->name << " in " << g.name;
    EXPECT_FALSE(c->isRemoved()) << c->name << " in " << g.name;
    if (c->type() == ObjectType::Group) expectSound(static_cast<const Group&>(*c));
  }
}

}  // namespace

TEST(Finalize, WhateverAListenerDoesEveryRemovedObjectHearsItOnceAndTheTreeStaysSound) {
  const std::vector<std::string> childrenThenGroup{"last", "inner", "sub", "first", "doomed"};
  struct Case {
    const char* what;
    std::function<void(Tree&)> setUp;
    std::function<void(Tree&)> check;
    bool ownRemoval = false;  // removal starts with last's own removeSelf, not the group's
  } cases[] = {
      {"nothing: children hear it before their group, the last drawn first",
       [](Tree& t) {
         t.onFinalize(t.doomed, [&t] {
           EXPECT_EQ(t.doomed->numChildren(), 0u);
           for (const ObjectPtr& o : std::vector<ObjectPtr>{t.first, t.sub, t.inner, t.last}) EXPECT_TRUE(o->isRemoved()) << o->name;
         });
       },
       [&](Tree& t) { EXPECT_EQ(t.heard, childrenThenGroup); }},
      {"a listener adds an object to the group being removed",
       [](Tree& t) {
         t.onFinalize(t.last, [&t] {
           EXPECT_FALSE(t.doomed->insert(t.stray));
           t.fresh = t.display.newRect(t.doomed.get(), 0, 0, 5, 5);
         });
       },
       [](Tree& t) {
         EXPECT_EQ(t.stray->parent(), t.live.get());
         EXPECT_FALSE(t.stray->isRemoved());
         // Made in a removed group, the new object comes out removed.
         EXPECT_TRUE(t.fresh->isRemoved());
         EXPECT_EQ(t.fresh->parent(), nullptr);
       }},
      {"a listener moves a sibling into a live group",
       [](Tree& t) {
         // Whichever hears it first takes the other out.
         t.onFinalize(t.first, [&t] { t.live->insert(t.last); });
         t.onFinalize(t.last, [&t] { t.live->insert(t.first); });
       },
       [](Tree& t) {
         EXPECT_EQ(t.first->parent(), t.live.get());
         EXPECT_FALSE(t.first->isRemoved());
         EXPECT_TRUE(t.last->isRemoved());
       }},
      {"a listener moves a grandchild out, and the group being removed into a live group",
       [](Tree& t) {
         t.onFinalize(t.last, [&t] {
           t.live->insert(t.inner);
           EXPECT_FALSE(t.live->insert(t.doomed));
           EXPECT_FALSE(t.live->insert(t.last));
         });
       },
       [](Tree& t) {
         EXPECT_EQ(t.inner->parent(), t.live.get());
         EXPECT_TRUE(t.sub->isRemoved());
         EXPECT_EQ(t.live->numChildren(), 2u);
       }},
      {"a listener adds listeners during finalize",
       [](Tree& t) {
         t.onFinalize(t.last, [&t] {
           auto never = [](Event&) {
             ADD_FAILURE() << "a listener added during finalize was called";
             return false;
           };
           // The removal of both has begun: nothing could call these.
           EXPECT_EQ(t.last->addEventListener("finalize", never), 0u);
           EXPECT_EQ(t.last->addEventListener("tap", never), 0u);
           EXPECT_EQ(t.doomed->addEventListener("finalize", never), 0u);
           // Not reached yet: still live, so it hears its finalize as any listener.
           t.onFinalize(t.first, [&t] { ++t.lateCalls; });
         });
       },
       [](Tree& t) {
         EXPECT_FALSE(t.last->hasListener("tap"));
         EXPECT_EQ(t.lateCalls, 1);
       }},
      {"a listener removes itself, its group, a sibling and a subgroup not yet reached",
       [](Tree& t) {
         t.onFinalize(t.last, [&t] {
           t.last->removeSelf();
           t.doomed->removeSelf();
           t.first->removeSelf();
           t.sub->removeSelf();
         });
       },
       [](Tree& t) {
         EXPECT_EQ(t.heard, (std::vector<std::string>{"last", "first", "inner", "sub", "doomed"}));
       }},
      {"a listener detaches a sibling without removing it",
       [](Tree& t) { t.onFinalize(t.last, [&t] { EXPECT_TRUE(t.doomed->remove(t.first.get())); }); },
       [](Tree& t) {
         EXPECT_FALSE(t.first->isRemoved());
         EXPECT_EQ(t.first->parent(), nullptr);
       }},
      {"its own removeSelf, and its listener removes its live group",
       [](Tree& t) { t.onFinalize(t.last, [&t] { t.doomed->removeSelf(); }); },
       [&](Tree& t) { EXPECT_EQ(t.heard, childrenThenGroup); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t;
    c.setUp(t);
    if (c.ownRemoval)
      t.last->removeSelf();
    else
      t.doomed->removeSelf();
    c.check(t);
    EXPECT_TRUE(t.doomed->isRemoved());
    EXPECT_EQ(t.doomed->numChildren(), 0u);
    EXPECT_FALSE(t.stray->isRemoved());
    expectSound(*t.display.stage());
    for (const auto& o : t.all()) {
      const auto times = std::count(t.heard.begin(), t.heard.end(), o->name);
      EXPECT_EQ(times, o->isRemoved() ? 1 : 0) << o->name;
      if (!o->isRemoved()) continue;
      EXPECT_EQ(o->parent(), nullptr) << o->name;
      EXPECT_FALSE(o->hasListener("finalize")) << o->name;
    }
  }
}

TEST(Finalize, RemovalDropsEveryAttachmentOnceAndARemovedObjectHoldsNone) {
  struct Counting final : Attachment {
    explicit Counting(int& n) : n(n) {}
    void detach() override { ++n; }
    int& n;
  };
  Tree t;
  int dropped = 0;
  for (const auto& o : t.all()) o->setAttachment(std::make_unique<Counting>(dropped));
  // A listener hangs a body on an object being removed: it is dropped at once.
  t.onFinalize(t.last, [&] { t.doomed->setAttachment(std::make_unique<Counting>(dropped)); });
  t.onFinalize(t.first, [&] { t.first->setAttachment(std::make_unique<Counting>(dropped)); });
  t.doomed->removeSelf();
  EXPECT_EQ(dropped, 7);  // five removed, and the two hung on them while they went
  for (const auto& o : t.all()) EXPECT_EQ(o->attachment() != nullptr, !o->isRemoved()) << o->name;
}
