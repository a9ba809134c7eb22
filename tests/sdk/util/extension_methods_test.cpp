// Extension operations: the visiting orders of the hierarchy searches, rounding, one-shot
// listeners, the null-checked collection edits and the fixed texts of the diagnostics.
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "sdk/util/extension_methods.h"
#include "sdk/util/layers.h"
#include "sdk/util/serialized_dictionary.h"
#include "support/harness.h"

using engine::Vec3;
using TessalySDKSlim::ExtensionMethods;
using TessalySDKSlim::TypeRef;
using ::testing::ElementsAre;

namespace {

class Marker : public engine::Component {};
class SpecialMarker : public Marker {};

class ExtensionMethodsTest : public support::TestWorld {
 protected:
  engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    return world->CreateObject(name, parent ? &parent->node() : nullptr);
  }
};

// ---- hierarchy searches ----

TEST_F(ExtensionMethodsTest, FindDeepChildPrefersADirectChildOverADeeperOne) {
  auto& root = Make("Root");
  auto& a = Make("A", &root);
  auto& deepX = Make("X", &a);
  auto& directX = Make("X", &root);

  EXPECT_EQ(ExtensionMethods::FindDeepChild(&root.node(), "X"), &directX.node());
  EXPECT_NE(&deepX, &directX);
}

TEST_F(ExtensionMethodsTest, FindDeepChildSearchesEarlierSubtreesFirst) {
  auto& root = Make("Root");
  auto& a = Make("A", &root);
  auto& b = Make("B", &a);
  auto& underB = Make("X", &b);
  auto& c = Make("C", &root);
  Make("X", &c);

  EXPECT_EQ(ExtensionMethods::FindDeepChild(&root.node(), "X"), &underB.node());
}

TEST_F(ExtensionMethodsTest, SearchMatchesTheStartNodeButFindDeepChildNever) {
  auto& root = Make("X");
  auto& child = Make("Child", &root);
  auto& x = Make("X", &child);

  EXPECT_EQ(ExtensionMethods::Search(&root.node(), "X"), &root.node());
  EXPECT_EQ(ExtensionMethods::FindDeepChild(&root.node(), "X"), &x.node());
  EXPECT_EQ(ExtensionMethods::FindDeepChild(&x.node(), "X"), nullptr);
  EXPECT_EQ(ExtensionMethods::Search(nullptr, "X"), nullptr);
  EXPECT_EQ(ExtensionMethods::FindDeepChild(nullptr, "X"), nullptr);
}

TEST_F(ExtensionMethodsTest, TypedFindDeepChildReturnsTheComponentOrLogsWhatWasMissing) {
  auto& root = Make("Root");
  auto& child = Make("Panel", &root);
  auto& marker = child.AddComponent<Marker>();

  EXPECT_EQ(ExtensionMethods::FindDeepChild<Marker>(&root.node(), "Panel"), &marker);
  EXPECT_EQ(ExtensionMethods::FindDeepChild<engine::SceneObject>(&root.node(), "Panel"), &child);
  EXPECT_TRUE(logs->lines().empty());

  EXPECT_EQ(ExtensionMethods::FindDeepChild<Marker>(&root.node(), "Missing"), nullptr);
  EXPECT_EQ(ExtensionMethods::FindDeepChild<SpecialMarker>(&root.node(), "Panel"), nullptr);
  EXPECT_THAT(logs->texts(),
              ElementsAre("FindDeepChild didn't find: 'Missing' on GameObject: 'Root'",
                          "FindDeepChild didn't find: 'Panel' on GameObject: 'Root'"));
}

TEST_F(ExtensionMethodsTest, FindParentThatHasChildClimbsAtMostDeepLevels) {
  auto& top = Make("Top");
  auto& mid = Make("Mid", &top);
  auto& low = Make("Low", &mid);
  Make("X", &Make("Side", &top));

  // Depth 1 never leaves the start node, whether or not X is below it.
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(&low.node(), "X", 1), &low.node());
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(&top.node(), "X", 1), &top.node());
  // Two levels: Low, then Mid — neither has X; Mid is the last node visited.
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(&low.node(), "X", 2), &mid.node());
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(&low.node(), "X", 10), &top.node());
}

TEST_F(ExtensionMethodsTest, FindObjectTakesTheLastMatchAndSeesInactiveOnlyWhenAsked) {
  auto& root = Make("Root");
  auto& first = Make("Item", &root);
  first.AddComponent<Marker>();
  auto& last = Make("Item", &Make("Group", &root));
  last.SetActive(false);

  EXPECT_EQ(ExtensionMethods::FindObject<engine::SceneObject>(&root, "Item"), &first);
  EXPECT_EQ(ExtensionMethods::FindObject<engine::SceneObject>(&root, "Item", true), &last);
  // The last match has no marker: null, although an earlier match had one.
  EXPECT_EQ(ExtensionMethods::FindObject<Marker>(&root, "Item", true), nullptr);
  // Global: from the root of the hierarchy, also when starting deep inside it.
  EXPECT_EQ(ExtensionMethods::FindObject<engine::SceneObject>(&first, "Root", false, true), &root);
}

TEST_F(ExtensionMethodsTest, FindObjectTagTakesTheFirstTaggedNode) {
  auto& root = Make("Root");
  auto& hidden = Make("Hidden", &root);
  hidden.tag = "Enemy";
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  auto& shown = Make("Shown", &root);
  shown.tag = "Enemy";
  auto& shownMarker = shown.AddComponent<Marker>();

  EXPECT_EQ(ExtensionMethods::FindObjectTag<Marker>(&root, "Enemy"), &shownMarker);
  EXPECT_EQ(ExtensionMethods::FindObjectTag<Marker>(&root, "Enemy", true),
            hidden.GetComponent<Marker>());
  // Global search always includes inactive objects.
  EXPECT_EQ(ExtensionMethods::FindObjectTag<engine::SceneObject>(nullptr, "Enemy", false, true),
            &hidden);
  EXPECT_EQ(ExtensionMethods::FindObjectTag<Marker>(&root, "Nobody"), nullptr);
}

TEST_F(ExtensionMethodsTest, SetActiveRecursivelyFReachesOneLevelActivateChildrenAll) {
  auto& root = Make("Root");
  auto& child = Make("Child", &root);
  auto& grandchild = Make("Grandchild", &child);

  ExtensionMethods::SetActiveRecursivelyF(root, false, false);
  EXPECT_TRUE(root.activeSelf());
  EXPECT_FALSE(child.activeSelf());
  EXPECT_TRUE(grandchild.activeSelf());

  grandchild.SetActive(false);
  ExtensionMethods::SetActiveRecursivelyF(root, true, true);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(grandchild.activeSelf());

  ExtensionMethods::ActivateChildren(root, true);
  EXPECT_TRUE(grandchild.activeSelf());
  ExtensionMethods::ActivateChildren(root, false);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(child.activeSelf());
  EXPECT_FALSE(grandchild.activeSelf());
}

TEST_F(ExtensionMethodsTest, SetLayerRecursivelyByNameOrNumber) {
  auto& root = Make("Root");
  auto& child = Make("Child", &root);
  TessalySDKSlim::Layers::SetLayerName(8, "Pieces");

  ExtensionMethods::SetLayerRecursively(root.node(), "Pieces");
  EXPECT_EQ(root.layer, 8);
  EXPECT_EQ(child.layer, 8);
  ExtensionMethods::SetLayerRecursively(root.node(), "No Such Layer");
  ExtensionMethods::SetLayerRecursively(root.node(), -3);
  EXPECT_EQ(child.layer, 8);
  ExtensionMethods::SetLayerRecursively(root.node(), "UI");
  EXPECT_EQ(child.layer, 5);
}

TEST_F(ExtensionMethodsTest, TagSearchesUnderTheCallerKeepUntypedMatchesAsEmptyEntries) {
  auto& root = Make("Root");
  auto& caller = root.AddComponent<Marker>();
  root.tag = "Loot";
  auto& plain = Make("Plain", &root);
  plain.tag = "Loot";
  auto& hidden = Make("Hidden", &root);
  hidden.tag = "Loot";
  auto& hiddenMarker = hidden.AddComponent<Marker>();
  hidden.SetActive(false);

  EXPECT_THAT(ExtensionMethods::GetComponenetsInChildrenByTagSafe<Marker>(caller, "Loot"),
              ElementsAre(&caller, nullptr, &hiddenMarker));
  // The world-wide forms see active objects only and skip those without the component.
  EXPECT_THAT(ExtensionMethods::GetComponenetsByTagSafe<Marker>(caller, "Loot"),
              ElementsAre(&caller));
  EXPECT_EQ(ExtensionMethods::GetComponenetByTagSafe<engine::SceneObject>(caller, "Loot"), &root);
  EXPECT_EQ(ExtensionMethods::GetComponenetByTagSafe<Marker>(caller, "Nothing"), nullptr);
  // The second marker on the node and its active descendants: none here (Hidden is inactive).
  EXPECT_EQ(ExtensionMethods::GetComponentInChildrenNoRoot<Marker>(root.node()), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(ExtensionMethods::GetComponentInChildrenNoRoot<Marker>(root.node()), &hiddenMarker);
}

TEST_F(ExtensionMethodsTest, ComputeTotalBoundsEnclosesTheActiveRenderers) {
  auto& root = Make("Root");
  root.node().SetPosition({5, 0, 0});
  EXPECT_EQ(ExtensionMethods::ComputeTotalBounds(root.node()),
            engine::Bounds({5, 0, 0}, Vec3::Zero()));

  auto box = engine::Mesh::Box();
  auto& a = Make("A", &root);
  a.AddComponent<engine::MeshRenderer>(box, nullptr);
  auto& b = Make("B", &root);
  b.node().SetLocalPosition({2, 0, 0});
  b.AddComponent<engine::MeshRenderer>(box, nullptr);
  auto& off = Make("Off", &root);
  off.node().SetLocalPosition({-50, 0, 0});
  off.AddComponent<engine::MeshRenderer>(box, nullptr);
  off.SetActive(false);

  const engine::Bounds total = ExtensionMethods::ComputeTotalBounds(root.node());
  EXPECT_EQ(total.min(), (Vec3{4.5f, -0.5f, -0.5f}));
  EXPECT_EQ(total.max(), (Vec3{7.5f, 0.5f, 0.5f}));
}

// ---- numbers ----

TEST(ExtensionMethodsRound, TwoDecimalsWithSinglePrecisionTiesToEven) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {
      {1.005f, 1.0f},  // 1.005f * 100 is exactly 100.5 in single precision: even 100
      {-0.125f, -0.12f}, {2.5f, 2.5f},      {0.125f, 0.12f},
      {0.145f, 0.14f},   {0.135f, 0.14f},  // slightly above 13.5
      {0.155f, 0.16f},   {-1.234f, -1.23f},
  };
  for (const Case& c : cases) {
    engine::Vec3 r = ExtensionMethods::Round({c.in, c.in, c.in});
    EXPECT_FLOAT_EQ(r.x, c.out) << c.in;
    EXPECT_EQ(r.x, r.y);
    EXPECT_EQ(r.y, r.z);
  }
  EXPECT_EQ(ExtensionMethods::Round({1.005f, -0.125f, 2.5f}), (engine::Vec3{1.0f, -0.12f, 2.5f}));
}

TEST(ExtensionMethodsNumbers, ConversionsAndBounds) {
  EXPECT_TRUE(ExtensionMethods::ToBoolean(1));
  EXPECT_FALSE(ExtensionMethods::ToBoolean(2));
  EXPECT_FALSE(ExtensionMethods::ToBoolean(-1));
  EXPECT_EQ(ExtensionMethods::ToInt(true), 1);
  EXPECT_TRUE(ExtensionMethods::IsBetween(3, 3, 5));
  EXPECT_TRUE(ExtensionMethods::IsBetween(5.0f, 3.0f, 5.0f));
  EXPECT_FALSE(ExtensionMethods::IsBetween(6, 2.5f, 5.5f));
  EXPECT_EQ(ExtensionMethods::Change({1, 2, 3}, std::nullopt, 9.0f), (engine::Vec3{1, 9, 3}));
  const std::string hash = ExtensionMethods::GetUniqueHash();
  EXPECT_FALSE(hash.empty());
  EXPECT_NO_THROW((void)std::stol(hash));
}

TEST(ExtensionMethodsText, SetColorWritesRichTextMarkup) {
  EXPECT_EQ(ExtensionMethods::SetColor("Win", {1, 0.5f, 0}), "<color=#FF8000>Win</color>");
  EXPECT_EQ(ExtensionMethods::SetColor("", {0, 0, 1, 0}), "<color=#0000FF></color>");
}

// ---- callbacks ----

int g_plainCalls = 0;
void PlainListener() {
  ++g_plainCalls;
}

TEST_F(ExtensionMethodsTest, RegisterOnceRunsAtTheNextRaiseOnlyAndKeepsOtherListeners) {
  engine::Event<> event;
  g_plainCalls = 0;
  event.Subscribe(&PlainListener);
  int onceCalls = 0;
  ExtensionMethods::RegisterOnce(event, [&] { ++onceCalls; });

  event.Raise();
  event.Raise();
  EXPECT_EQ(onceCalls, 1);
  EXPECT_EQ(g_plainCalls, 2);
  EXPECT_EQ(event.Count(), 1u);

  // A listener registered with no callback still removes itself.
  ExtensionMethods::RegisterOnce(event, nullptr);
  event.Raise();
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(ExtensionMethodsTest, InvokeSafeSkipsWhatIsNotSet) {
  std::function<void(int)> unset;
  EXPECT_NO_THROW(ExtensionMethods::InvokeSafe(unset, 3));
  int sum = 0;
  std::function<void(int)> add = [&](int v) { sum += v; };
  std::vector<int> values{1, 2, 3};
  ExtensionMethods::ForEach2(values, add);
  EXPECT_EQ(sum, 6);
  const engine::Event<>* noEvent = nullptr;
  EXPECT_NO_THROW(ExtensionMethods::InvokeSafe(noEvent));
}

// ---- collections ----

TEST_F(ExtensionMethodsTest, SortedAddIfNotNullTakesTheFirstFreeKey) {
  auto& o = Make("O");
  auto& a = o.AddComponent<Marker>();
  auto& b = o.AddComponent<Marker>();
  auto& c = o.AddComponent<Marker>();
  auto& special = o.AddComponent<SpecialMarker>();
  std::map<int, Marker*> list{{5, &a}, {6, &b}};

  ExtensionMethods::AddIfNotNull(list, &c, TypeRef(), 5);
  EXPECT_EQ(list.at(7), &c);
  // Already listed, null or excluded: nothing changes.
  ExtensionMethods::AddIfNotNull(list, &c, TypeRef(), 1);
  ExtensionMethods::AddIfNotNull(list, static_cast<Marker*>(nullptr), TypeRef(), 1);
  ExtensionMethods::AddIfNotNull(list, static_cast<Marker*>(&special), TypeRef::Of<SpecialMarker>(),
                                 1);
  EXPECT_EQ(list.size(), 3u);
  ExtensionMethods::AddIfNotNull(list, static_cast<Marker*>(&special),
                                 TypeRef::Of<engine::Rigidbody>(), 1);
  EXPECT_EQ(list.at(1), &special);

  ExtensionMethods::RemoveIfNotNull(&list, static_cast<Marker*>(&b));
  EXPECT_EQ(list.count(6), 0u);
}

TEST_F(ExtensionMethodsTest, SortedAddIfNotNullStopsAtKey9999) {
  auto& o = Make("O");
  auto& a = o.AddComponent<Marker>();
  auto& b = o.AddComponent<Marker>();
  auto& c = o.AddComponent<Marker>();
  std::map<int, Marker*> list{{9999, &a}};

  ExtensionMethods::AddIfNotNull(list, &b, TypeRef(), 9999);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(logs->lines().size(), 1u);
  EXPECT_EQ(logs->lines()[0].level, engine::LogLevel::Error);
  // A key above 9999 is taken as it is.
  ExtensionMethods::AddIfNotNull(list, &c, TypeRef(), 12000);
  EXPECT_EQ(list.at(12000), &c);
}

TEST_F(ExtensionMethodsTest, ListEditsCheckForNull) {
  auto& o = Make("O");
  engine::Ref<engine::SceneObject> live(&o);
  auto& doomed = Make("Doomed");
  engine::Ref<engine::SceneObject> dead(&doomed);
  world->Destroy(doomed);

  std::vector<engine::Ref<engine::SceneObject>> list;
  ExtensionMethods::AddIfNotNull(list, dead);
  ExtensionMethods::AddIfNotExists(list, live);
  ExtensionMethods::AddIfNotExists(list, live);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(ExtensionMethods::Contains(list, live));
  EXPECT_FALSE(ExtensionMethods::Contains(list, dead));
  EXPECT_FALSE(ExtensionMethods::Contains(
      static_cast<const std::vector<engine::Ref<engine::SceneObject>>*>(nullptr), live));
  EXPECT_EQ(ExtensionMethods::GetItem(list, 1), nullptr);
  EXPECT_EQ(ExtensionMethods::GetItem(list, -1), nullptr);
  EXPECT_EQ(ExtensionMethods::DeQueue(list), live);
  EXPECT_EQ(ExtensionMethods::DeQueue(list), nullptr);
}

TEST(ExtensionMethodsShuffle, IsAForwardFisherYatesOnTheGivenGenerator) {
  std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<int> expected = list;
  engine::Random mine(77), reference(77);
  for (int i = 0; i < 8; ++i) std::swap(expected[i], expected[reference.Range(i, 8)]);

  ExtensionMethods::Shuffle(list, mine);
  EXPECT_EQ(list, expected);
}

// ---- diagnostics ----

TEST_F(ExtensionMethodsTest, DiagnosticsWriteTheirFixedTexts) {
  Marker* none = nullptr;
  auto& o = Make("Crate");
  auto& m = o.AddComponent<Marker>();
  std::vector<Marker*> items{&m, nullptr, nullptr};

  ExtensionMethods::ShowDebugErrorIfNull(none, "Shop", "Open", "m_Button");
  ExtensionMethods::ShowDebugErrorIfNull(&m, "Shop", "Open", "m_Button");
  ExtensionMethods::ReferenceCheck(none, "Shop", "Icon");
  ExtensionMethods::ReferenceCheck(items, "Shop", "Items");
  ExtensionMethods::Process(std::runtime_error("boom"), "Shop", "Buy");
  EXPECT_EQ(ExtensionMethods::GetSafeComponent<SpecialMarker>(&o), nullptr);
  EXPECT_EQ(ExtensionMethods::GetSafeComponent<Marker>(&o), &m);

  EXPECT_THAT(
      logs->texts(),
      ElementsAre("Shop: Open @ m_Button is null", "Shop-Icon: Error, check your references!",
                  "Shop-Items: Error, check your references!", "Shop-Buy - Error: boom  Stack: ",
                  "Expected to find component of type (anonymous namespace)::SpecialMarker "
                  "but found none Crate (SceneObject)"));
  for (const auto& line : logs->lines()) EXPECT_EQ(line.level, engine::LogLevel::Error);
}

// ---- serialized dictionary ----

TEST(SerializedDictionaryTest, HooksKeepTheListsParallelAndTheLastRepeatWins) {
  TessalySDKSlim::SerializedDictionary<std::string, int> d;
  d["b"] = 2;
  d["a"] = 1;
  d["c"] = 3;
  d.Remove("a");
  d.OnBeforeSerialize();
  EXPECT_THAT(d.keyData, ElementsAre("b", "c"));
  EXPECT_THAT(d.valueData, ElementsAre(2, 3));

  d.keyData = {"x", "y", "x"};
  d.valueData = {1, 2, 3};
  d.OnAfterDeserialize();
  ASSERT_EQ(d.Count(), 2u);
  EXPECT_EQ(d.begin()->first, "x");
  EXPECT_EQ(*d.Find("x"), 3);
  EXPECT_EQ(*d.Find("y"), 2);
  EXPECT_FALSE(d.ContainsKey("b"));
}

}  // namespace
