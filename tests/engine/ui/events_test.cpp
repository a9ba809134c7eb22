#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::Image;
using engine::Vec2;

// Writes down what a button reports, in order.
struct Recorder {
  std::vector<std::string> log;
  void Press() { log.push_back("press"); }
  void Release() { log.push_back("release"); }
  void Click() { log.push_back("click"); }
  void Watch(Button& b) {
    b.onPress.Subscribe(this, &Recorder::Press);
    b.onRelease.Subscribe(this, &Recorder::Release);
    b.onClick.Subscribe(this, &Recorder::Click);
  }
};
using Log = std::vector<std::string>;

class Hits : public uitest::UiTest {};

TEST_F(Hits, TopmostElementWins) {
  engine::Canvas& low = MakeCanvas("Low", 0);
  MakeImage(low.node(), "Back", 0, 0, 500, 500);
  Image& front = MakeImage(low.node(), "Front", 100, 100, 200, 200);
  MakeImage(front.node(), "Child", 0, 0, 50, 50);  // children draw over their parents
  EXPECT_EQ(TopAt({10, 10}), "Back");
  EXPECT_EQ(TopAt({150, 150}), "Front");
  EXPECT_EQ(TopAt({110, 110}), "Child");
  EXPECT_EQ(TopAt({700, 700}), "");

  // A later sibling draws over an earlier one; reordering changes it.
  Image& cover = MakeImage(low.node(), "Cover", 0, 0, 120, 120);
  EXPECT_EQ(TopAt({110, 110}), "Cover");
  cover.node().SetAsFirstSibling();
  EXPECT_EQ(TopAt({110, 110}), "Child");

  // A canvas of a higher sort order is above, even when it was made first; among equal sort
  // orders the later canvas is above.
  engine::Canvas& high = MakeCanvas("High", 5);
  MakeImage(high.node(), "Popup", 140, 140, 20, 20);
  engine::Canvas& later = MakeCanvas("Later", 0);
  MakeImage(later.node(), "Overlay", 0, 0, 30, 30);
  EXPECT_EQ(TopAt({150, 150}), "Popup");
  EXPECT_EQ(TopAt({10, 10}), "Overlay");
  high.SetSortingOrder(-1);
  EXPECT_EQ(TopAt({150, 150}), "Front");

  // A nested canvas that overrides sorting lifts its subtree out of its parent's order.
  engine::SceneObject& nestedObj = world->CreateObject("Nested", &low.node());
  auto& nested = nestedObj.AddComponent<engine::Canvas>();
  nestedObj.GetComponent<engine::RectTransform>()->Stretch();
  MakeImage(nestedObj.node(), "Badge", 400, 400, 50, 50);
  Image& tip = MakeImage(low.node(), "Tip", 400, 400, 50, 50);  // after it in the hierarchy
  EXPECT_EQ(TopAt({410, 410}), "Tip");
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(10);
  EXPECT_EQ(TopAt({410, 410}), "Badge");
  EXPECT_FALSE(nested.isRootCanvas());
  EXPECT_EQ(&tip.canvas()->rootCanvas(), &low);

  auto all = events().RaycastAll({110, 110});
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(h.graphic->sceneObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Child", "Front", "Back", "Cover"}));
}

TEST_F(Hits, SwitchedOffElementsAreSeenThrough) {
  struct Case {
    const char* name;
    std::function<void(Image& top, engine::Canvas& topCanvas)> off;
  } cases[] = {
      {"inactive object", [](Image& t, engine::Canvas&) { t.sceneObject().SetActive(false); }},
      {"inactive parent",
       [](Image& t, engine::Canvas&) { t.node().parent()->sceneObject().SetActive(false); }},
      {"disabled image", [](Image& t, engine::Canvas&) { t.SetEnabled(false); }},
      {"not a raycast target", [](Image& t, engine::Canvas&) { t.SetRaycastTarget(false); }},
      {"disabled canvas", [](Image&, engine::Canvas& c) { c.SetEnabled(false); }},
      {"destroyed", [this](Image& t, engine::Canvas&) { world->Destroy(t.sceneObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Canvas& below = MakeCanvas("Below", 0);
    MakeImage(below.node(), "Under", 0, 0, 300, 300);
    engine::Canvas& above = MakeCanvas("Above", 1);
    Image& group = MakeImage(above.node(), "Group", 0, 0, 1, 1);
    Image& top = MakeImage(group.node(), "Top", 0, 0, 300, 300);
    group.SetRaycastTarget(false);
    ASSERT_EQ(TopAt({50, 50}), "Top");
    c.off(top, above);
    EXPECT_EQ(TopAt({50, 50}), "Under");
    world->Destroy(below.sceneObject());
    world->Destroy(above.sceneObject());
    Step();
  }
}

TEST_F(Hits, RotatedAndScaledElements) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  engine::RectTransform& bar = engine::CreateRect(*world, "Bar", &canvas.node());
  bar.SetSizeDelta({400, 40});  // centred on the screen's middle (540, 960)
  bar.sceneObject().AddComponent<Image>();
  EXPECT_EQ(TopAt({720, 960}), "Bar");
  EXPECT_EQ(TopAt({540, 1140}), "");
  bar.node().SetLocalEulerAngles({0, 0, 90});  // now standing upright
  EXPECT_EQ(TopAt({720, 960}), "");
  EXPECT_EQ(TopAt({540, 1140}), "Bar");
  bar.node().SetLocalScale({0, 0, 1});  // scaled to nothing (a pop-in at its start)
  EXPECT_EQ(TopAt({540, 960}), "");
}

class Buttons : public uitest::UiTest {
 protected:
  Buttons() {
    canvas = &MakeCanvas("Canvas");
    Image& img = MakeImage(canvas->node(), "Play", 100, 100, 200, 100);
    button = &img.sceneObject().AddComponent<Button>();
    rec.Watch(*button);
  }
  engine::Canvas* canvas;
  Button* button;
  Recorder rec;
  Vec2 inside{150, 150}, outside{900, 900};
};

TEST_F(Buttons, PressReleaseClick) {
  Press(inside);
  EXPECT_EQ(rec.log, Log{"press"});
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(events().pressedObject(), &button->sceneObject());
  Release(inside);
  EXPECT_EQ(rec.log, (Log{"press", "release", "click"}));
  EXPECT_FALSE(button->isPressed());

  // Down and up inside one frame is a click as well.
  rec.log.clear();
  input().PostPointer(engine::PointerEvent::Type::Down, inside);
  input().PostPointer(engine::PointerEvent::Type::Up, inside);
  EXPECT_TRUE(rec.log.empty());  // nothing before the frame runs
  Step();
  EXPECT_EQ(rec.log, (Log{"press", "release", "click"}));
}

TEST_F(Buttons, ClickNeedsPressAndReleaseOnTheButton) {
  Press(inside);
  Drag(outside);
  Release(outside);
  EXPECT_EQ(rec.log, (Log{"press", "release"}));  // released elsewhere: no click

  rec.log.clear();
  Press(outside);
  Release(inside);
  EXPECT_TRUE(rec.log.empty());  // the press began elsewhere

  // Another button pressed, this one released on: neither clicks.
  Image& other = MakeImage(canvas->node(), "Other", 600, 100, 200, 100);
  Recorder otherRec;
  otherRec.Watch(other.sceneObject().AddComponent<Button>());
  Press({650, 150});
  Release(inside);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(otherRec.log, (Log{"press", "release"}));
}

TEST_F(Buttons, NonInteractableButtonGetsNoClickAndStillBlocks) {
  // A button below the disabled one must not get the tap either.
  Image& under = MakeImage(canvas->node(), "Under", 0, 0, 600, 600);
  under.node().SetAsFirstSibling();
  Recorder underRec;
  underRec.Watch(under.sceneObject().AddComponent<Button>());

  button->SetInteractable(false);
  Tap(inside);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(underRec.log.empty());
  EXPECT_EQ(button->targetGraphic->tint(), button->colors.disabled);

  // Made non-interactable while held: the release is still reported, the click is not.
  button->SetInteractable(true);
  Press(inside);
  EXPECT_EQ(button->targetGraphic->tint(), button->colors.pressed);
  button->SetInteractable(false);
  Release(inside);
  EXPECT_EQ(rec.log, (Log{"press", "release"}));

  // A disabled button component passes the press on to a handler above it, if any; here
  // there is none, so the tap is swallowed by the image.
  rec.log.clear();
  button->SetInteractable(true);
  button->SetEnabled(false);
  Tap(inside);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(underRec.log.empty());
}

TEST_F(Buttons, LabelRoutesToItsButton) {
  auto& label = MakeImage(button->node(), "Label", 10, 10, 50, 50).sceneObject();
  label.AddComponent<engine::Text>().SetText("PLAY");
  Tap({115, 115});
  EXPECT_EQ(rec.log, (Log{"press", "release", "click"}));
  EXPECT_EQ(events().HandlerObjectAt({115, 115}), &button->sceneObject());
  EXPECT_EQ(events().HandlerObjectAt(outside), nullptr);
}

TEST_F(Buttons, DerivedButtonRunsTheBaseHandlingFirst) {
  // As a game's extended button adds its own press and release actions.
  struct Extended : Button {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const engine::PointerEventData& e) override {
      Button::OnPointerDown(e);
      log->push_back("down");
    }
    void OnPointerUp(const engine::PointerEventData& e) override {
      Button::OnPointerUp(e);
      log->push_back("up");
    }
  };
  Image& img = MakeImage(canvas->node(), "Ext", 500, 500, 100, 100);
  auto& ext = img.sceneObject().AddComponent<Extended>();
  Recorder r;
  r.Watch(ext);
  ext.log = &r.log;
  Tap({550, 550});
  EXPECT_EQ(r.log, (Log{"press", "down", "release", "up", "click"}));
}

TEST_F(Buttons, ButtonGoneWhilePressed) {
  struct Destroyer {
    engine::World* world;
    Button* b;
    void Kill() { world->Destroy(b->sceneObject()); }
  } d{world.get(), button};
  button->onPress.Subscribe(&d, &Destroyer::Kill);
  Press(inside);
  Release(inside);
  EXPECT_EQ(rec.log, Log{"press"});
  EXPECT_EQ(events().pressedObject(), nullptr);

  // A press that never saw its release (a lost touch) is released by the next press.
  Image& img = MakeImage(canvas->node(), "Again", 100, 100, 200, 100);
  Recorder r2;
  r2.Watch(img.sceneObject().AddComponent<Button>());
  Press(inside);
  Press(inside);
  EXPECT_EQ(r2.log, (Log{"press", "release", "press"}));
}

TEST_F(Buttons, SwitchedOffEventSystemDeliversNothing) {
  Press(inside);
  events().SetEnabled(false);  // the held press ends without a click
  EXPECT_EQ(rec.log, (Log{"press", "release"}));
  EXPECT_FALSE(button->isPressed());
  Release(inside);
  Tap(inside);
  EXPECT_EQ(rec.log, (Log{"press", "release"}));
  events().SetEnabled(true);
  Tap(inside);
  EXPECT_EQ(rec.log, (Log{"press", "release", "press", "release", "click"}));
}

TEST_F(Buttons, PointerOverUi) {
  EXPECT_FALSE(events().IsPointerOverUI());  // no pointer seen yet
  Drag(inside);
  EXPECT_TRUE(events().IsPointerOverUI());
  Drag(outside);
  EXPECT_FALSE(events().IsPointerOverUI());
  EXPECT_TRUE(events().IsPointOverUI(inside));
  // Each pointer is followed on its own.
  Drag(inside, 3);
  EXPECT_TRUE(events().IsPointerOverUI(3));
  EXPECT_FALSE(events().IsPointerOverUI(0));
}

class Sliders : public uitest::UiTest {
 protected:
  Sliders() {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    Image& bg = MakeImage(canvas.node(), "Slider", 100, 100, 400, 40);
    slider = &bg.sceneObject().AddComponent<engine::Slider>();
    fill = &engine::CreateRect(*world, "Fill", &bg.node());
    fill->Stretch();
    fill->sceneObject().AddComponent<Image>().SetRaycastTarget(false);
    slider->fillRect = fill;
    slider->onValueChanged.Subscribe(this, &Sliders::Changed);
  }
  void Changed(float v) { changes.push_back(v); }
  engine::Slider* slider;
  engine::RectTransform* fill;
  std::vector<float> changes;
};

TEST_F(Sliders, ValueIsClampedAndAnnouncedOnChange) {
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);  // unchanged: no event
  slider->SetValue(7);
  slider->SetValue(-1);
  slider->SetValue(std::nanf(""));  // ignored
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1, 0}));
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
  EXPECT_NEAR(fill->worldRect().width, 200, 1e-3f);

  slider->SetRange(10, 0);  // either order
  EXPECT_FLOAT_EQ(slider->minValue(), 0);
  EXPECT_FLOAT_EQ(slider->maxValue(), 10);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(Sliders, PressAndDragSetTheValue) {
  Press({200, 120});  // a quarter along the track
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Drag({400, 120});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Drag({2000, 120});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 1);
  Release({2000, 120});
  Drag({100, 120});  // not held any more
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);

  slider->SetDirection(engine::Slider::Direction::RightToLeft);
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.75f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
}

}  // namespace
