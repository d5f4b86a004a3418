/*
 * Assembles the exhibition hall from primitive meshes: the room, the gates between areas, the
 * places for statues and one camera point per area. Each gate and place is built as a set of
 * alternative looks, with the locked one showing first, and the pieces go through a Parts struct
 * to a controller. A box collider on the object passes taps to that controller. Build makes the
 * gates before the places, because places keep pointers to them, and returns gates and camera
 * points in area order and places in id order.
 */
#include "scenes/expo_hall.h"

#include <string>

#include "meta/expo/expo_gate.h"
#include "meta/expo/sculpture_holder_view_controller.h"
#include "meta/expo/sculpture_view_controller.h"
#include "meta/expo/statue_coins_bar.h"
#include "meta/expo/statue_coins_collector.h"
#include "meta/expo/statue_coins_generator.h"
#include "meta/expo/world_tap_target.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "scenes/interface_elements.h"
#include "templates/coin_layout.h"
#include "templates/end_game_looks.h"
#include "templates/template_materials.h"

namespace spire::ExpoHall {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Mesh = engine::PrimitiveMesh;

namespace {

// Places stand at -2.2, 0 and 2.2 around their area's centre for slots 0, 1 and 2.
constexpr float PlaceSpacing = 2.2f;
constexpr float HallDepth = 9.0f;  // from the front edge of the floor to the back wall
constexpr float WallHeight = 18.0f;  // above the view of a camera stepped back on narrow windows

struct Palette {
  engine::MaterialPtr floor = LitMaterial(Color::Hex(0xd2b48c));
  engine::MaterialPtr floorTile = LitMaterial(Color::Hex(0xb8956a));
  engine::MaterialPtr wall = LitMaterial(Color::Hex(0xbfd9e3));
  engine::MaterialPtr frieze = LitMaterial(Color::Hex(0xf4efe6));
  engine::MaterialPtr skirting = LitMaterial(Color::Hex(0xc9b79c));
  engine::MaterialPtr plinth = LitMaterial(Color::white());
  engine::MaterialPtr gold = LitMaterial(InterfaceElements::Gold);
  engine::MaterialPtr lockGrey = LitMaterial(Color::Hex(0xaab6c2));
  engine::MaterialPtr lockDark = LitMaterial(Color::Hex(0x5d6b78));
  engine::MaterialPtr buyable = LitMaterial(Color::Hex(0x7fe0c8));
  engine::MaterialPtr rope = LitMaterial(Color::Hex(0xc0392b));
  engine::MaterialPtr barBack = LitMaterial(Color::Hex(0x2d3e50));
  engine::MaterialPtr barFill = LitMaterial(InterfaceElements::Green);
  engine::MaterialPtr video = LitMaterial(Color::Hex(0xe8413c));
  engine::MaterialPtr gateStone = LitMaterial(Color::Hex(0xb9a78c));
  engine::MaterialPtr gateDoor = LitMaterial(Color::Hex(0x8a5a3c));
  engine::MaterialPtr gateOpen = LitMaterial(Color::Hex(0x46c2a0));
  std::array<engine::MaterialPtr, 4> paintings{LitMaterial(Color::Hex(0x4fa3e0)), LitMaterial(Color::Hex(0xf28c6b)),
                                               LitMaterial(Color::Hex(0x9b7fe0)), LitMaterial(Color::Hex(0x6cc46c))};
};

const Palette& Colors() {
  // Made on the first call and kept until the program ends, so building the hall again reuses the
  // same materials. Parts of one colour share a material, and changing it would recolour them all.
  static const Palette palette;
  return palette;
}

// Position and angles are relative to the parent, so a part moves and hides with its group. Here
// -z is the side facing the camera.
engine::MeshRenderer* Part(const char* name, engine::Transform* parent, const engine::MeshPtr& mesh,
                           const engine::MaterialPtr& material, Vector3 position, Vector3 euler = {}) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(position);
  obj->transform().SetLocalEulerAngles(euler);
  return obj->AddComponent<engine::MeshRenderer>(mesh, material);
}

// The size is a uniform scale of the object, not a font size. The text stays empty until someone
// calls SetText; the price and count fields are left that way for their controllers.
engine::TextMesh* Text(const char* name, engine::Transform* parent, Vector3 position, float size, Color tint) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(position);
  obj->transform().SetLocalScale({size, size, size});
  auto* text = obj->AddComponent<engine::TextMesh>();
  text->SetSharedMaterial(engine::TextMesh::DefaultMaterial());
  text->Tint = tint;
  return text;
}

// The size and centre are in the object's own space. The returned target has no action yet, so the
// caller must set onTap.
WorldTapTarget* TapBox(GameObject* obj, Vector3 size, Vector3 center) {
  auto* box = obj->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  return obj->AddComponent<WorldTapTarget>();
}

void BuildRoom() {
  const Palette& c = Colors();
  GameObject* room = GameObject::Create("Hall");
  // The room reaches half an area plus 6 units beyond the centres of the first and last areas,
  // which lie at x = 0 and (AreasCount - 1) * AreaWidth.
  const float length = AreasCount * AreaWidth + 12.0f;
  const float centreX = (AreasCount - 1) * AreaWidth * 0.5f;
  // Deep enough for the camera stepped back on narrow windows.
  Part("Floor", &room->transform(), Mesh::Box({length, 0.2f, HallDepth + 36.0f}), c.floor, {centreX, -0.1f, -15.0f});
  // A runner of darker tiles along the row of plinths.
  Part("Runner", &room->transform(), Mesh::Box({length, 0.02f, 2.6f}), c.floorTile, {centreX, 0.01f, 0.0f});
  // The wall's front face is at z = 3.05 (3.2 less half of 0.3), which is where the backs of the
  // skirting and the frieze, centred at 3.0 and 0.1 thick, meet it. Moving the wall means moving
  // them and the paintings too.
  Part("BackWall", &room->transform(), Mesh::Box({length, WallHeight, 0.3f}), c.wall, {centreX, WallHeight * 0.5f, 3.2f});
  Part("Skirting", &room->transform(), Mesh::Box({length, 0.3f, 0.1f}), c.skirting, {centreX, 0.15f, 3.0f});
  Part("Frieze", &room->transform(), Mesh::Box({length, 0.5f, 0.1f}), c.frieze, {centreX, 6.0f, 3.0f});
  for (int area = 0; area < AreasCount; ++area) {
    const float x = area * AreaWidth;
    // Two paintings at eye height and a wider one above the frieze.
    for (int i = 0; i < 3; ++i) {
      const float px = x + (i == 0 ? -2.0f : i == 1 ? 2.2f : 0.1f);
      // The wide one stays low enough to clear the screen's title in a tall window.
      const float py = i < 2 ? 3.9f : 7.2f;
      // The wide painting spans y 6.5 to 7.9 and its frame starts at 6.4, just above the frieze,
      // whose top is at 6.25.
      const Vector3 size = i < 2 ? Vector3{1.8f, 1.2f, 0.08f} : Vector3{3.2f, 1.4f, 0.08f};
      // The frame is 0.2 larger both ways, which leaves a gold border of 0.1 on each side. It sits
      // 0.04 behind the painting, so the two front faces do not coincide and flicker.
      Part("Frame", &room->transform(), Mesh::Box(size + Vector3{0.2f, 0.2f, 0.0f}), c.gold, {px, py, 3.02f});
      // The colours run on from area to area: area 0 takes 0, 1, 2 and area 1 takes 3, 0, 1, so
      // the same spot in neighbouring areas differs.
      Part("Painting", &room->transform(), Mesh::Box(size), c.paintings[(area * 3 + i) % 4], {px, py, 2.98f});
    }
  }
}

engine::ParticleSystem* Burst(engine::Transform* parent, const char* name, Vector3 position) {
  engine::ParticleSystem* effect = AddBurst(parent, name, Color::Hex(0xff4f8b), Color::Hex(0x4fd1ff), 60);
  effect->transform().SetLocalPosition(position);
  return effect;
}

// The padlocked look of a place not open yet.
GameObject* LockLook(engine::Transform* parent) {
  const Palette& c = Colors();
  GameObject* look = GameObject::Create("LockArea", parent);
  Part("Base", &look->transform(), Mesh::Box({1.4f, 0.5f, 1.4f}), c.lockGrey, {0.0f, 0.25f, 0.0f});
  // The ring is turned to stand upright. The body below reaches up to 1.1 and hides the lower part
  // of this ring centred at 1.15, which leaves an arch above it.
  Part("Shackle", &look->transform(), Mesh::Torus(0.22f, 0.06f), c.lockDark, {0.0f, 1.15f, 0.0f}, {90.0f, 0.0f, 0.0f});
  Part("Body", &look->transform(), Mesh::Box({0.6f, 0.5f, 0.25f}), c.lockDark, {0.0f, 0.85f, 0.0f});
  return look;
}

// Pointers into one built look. The price group and the video section both hang below root, so
// switching root off hides them all.
struct BuyableLook {
  GameObject* root = nullptr;
  GameObject* rvSection = nullptr;
  engine::Transform* priceGroup = nullptr;
  engine::TextMesh* price = nullptr;
};

// A glowing outline of the plinth to come, with the price over it (and the video badge beside it).
BuyableLook BuyLook(engine::Transform* parent) {
  const Palette& c = Colors();
  BuyableLook look;
  look.root = GameObject::Create("UnlockArea", parent);
  Part("Outline", &look.root->transform(), Mesh::Box({1.5f, 0.12f, 1.5f}), c.buyable, {0.0f, 0.06f, 0.0f});
  Part("Ghost", &look.root->transform(), Mesh::Cylinder(0.55f, 0.7f, 20), c.buyable, {0.0f, 0.47f, 0.0f});
  // Coin and price share a group so that they can be moved as one; BuildPlace passes the
  // controller a second position for it.
  GameObject* group = GameObject::Create("PriceGroup", &look.root->transform());
  group->transform().SetLocalPosition({0.0f, 1.45f, -0.2f});
  look.priceGroup = &group->transform();
  Part("Coin", &group->transform(), Mesh::Cylinder(0.22f, 0.06f, 20), c.gold, {-0.55f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
  look.price = Text("Price", &group->transform(), {0.15f, 0.0f, 0.0f}, 0.5f, InterfaceElements::Ink);
  look.rvSection = GameObject::Create("RVSection", &look.root->transform());
  look.rvSection->transform().SetLocalPosition({0.0f, 2.05f, -0.2f});
  Part("Badge", &look.rvSection->transform(), Mesh::Box({0.7f, 0.45f, 0.08f}), c.video, {});
  // The badge is 0.08 thick, so its front is at -0.04; the text at -0.06 stands just before it.
  Text("Play", &look.rvSection->transform(), {0.0f, 0.0f, -0.06f}, 0.32f, Color::white())->SetText("AD");
  return look;
}

// The white plinth with a gold rim, and the rope posts that rise around it.
GameObject* FinalLook(engine::Transform* parent, engine::Transform*& gates) {
  const Palette& c = Colors();
  GameObject* look = GameObject::Create("FinalView", parent);
  // The pieces stack from the floor: base to 0.16, column to 0.96, top slab to 1.03. BuildPlace
  // sets the statue at 1.04, so a change of height here must be carried over there.
  Part("Base", &look->transform(), Mesh::Box({1.4f, 0.16f, 1.4f}), c.plinth, {0.0f, 0.08f, 0.0f});
  Part("Column", &look->transform(), Mesh::Cylinder(0.55f, 0.8f, 24), c.plinth, {0.0f, 0.56f, 0.0f});
  Part("Rim", &look->transform(), Mesh::Cylinder(0.62f, 0.07f, 24), c.gold, {0.0f, 0.9f, 0.0f});
  Part("Top", &look->transform(), Mesh::Cylinder(0.6f, 0.1f, 24), c.plinth, {0.0f, 0.98f, 0.0f});
  GameObject* posts = GameObject::Create("Gates", &look->transform());
  for (int side : {-1, 1}) {
    Part("Post", &posts->transform(), Mesh::Cylinder(0.05f, 0.7f, 10), c.gold, {side * 0.95f, 0.35f, -0.9f});
    Part("Knob", &posts->transform(), Mesh::Sphere(0.08f), c.gold, {side * 0.95f, 0.72f, -0.9f});
  }
  Part("Rope", &posts->transform(), Mesh::Box({1.9f, 0.05f, 0.05f}), c.rope, {0.0f, 0.6f, -0.9f});
  // The posts start hidden, and the caller gets them through the out parameter to pass to the
  // statue's controller. They remain children of this look, so they can show only while it is
  // active.
  posts->SetActive(false);
  gates = &posts->transform();
  return look;
}

// The coin generator of a place: the bar and count over the statue, the pile in front, the collector.
StatueCoinsGenerator* BuildGenerator(engine::Transform* parent, int id) {
  const Palette& c = Colors();
  GameObject* root = GameObject::Create("Generator", parent);
  GameObject* barObject = GameObject::Create("Bar", &root->transform());
  barObject->transform().SetLocalPosition({0.0f, 3.25f, -0.3f});
  Part("Back", &barObject->transform(), Mesh::Box({1.5f, 0.2f, 0.06f}), c.barBack, {});
  // The pivot marks the bar's left end and the fill is shifted by half its width. Scaling the
  // pivot in x therefore keeps the left edge still: at 0.5 the fill runs from -0.7 to 0.
  GameObject* pivot = GameObject::Create("FillPivot", &barObject->transform());
  pivot->transform().SetLocalPosition({-0.7f, 0.0f, -0.04f});
  Part("Fill", &pivot->transform(), Mesh::Box({1.4f, 0.14f, 0.04f}), c.barFill, {0.7f, 0.0f, 0.0f});
  auto* bar = barObject->AddComponent<StatueCoinsBar>();
  bar->SetFill(&pivot->transform());
  engine::TextMesh* count = Text("Count", &root->transform(), {0.0f, 3.65f, -0.3f}, 0.45f, InterfaceElements::Ink);
  GameObject* pile = GameObject::Create("Pile", &root->transform());
  pile->transform().SetLocalPosition({0.85f, 0.05f, -0.85f});
  pile->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
  // Directly above the pile, 1.95 higher, with the same x and z.
  GameObject* spawn = GameObject::Create("PileSpawn", &root->transform());
  spawn->transform().SetLocalPosition({0.85f, 2.0f, -0.85f});
  // This tap box reaches forward to z = -1.3, ahead of the place's own box, which ends at -0.9, so
  // from the front it is met first. It hangs below the generator's root and is switched on and off
  // with it.
  GameObject* collectorObject = GameObject::Create("Collector", &root->transform());
  auto* collector = collectorObject->AddComponent<StatueCoinsCollector>();
  // The whole place in front of the plinth collects, so a tap anywhere on the statue pays.
  TapBox(collectorObject, {2.2f, 4.0f, 0.6f}, {0.0f, 2.0f, -1.0f})->onTap = [collector] { collector->Collect(); };
  auto* generator = root->AddComponent<StatueCoinsGenerator>();
  StatueCoinsGenerator::Parts parts;
  parts.progressBar = bar;
  parts.countText = count;
  parts.collector = collector;
  parts.coinTemplate = MakeSceneCoinTemplate(false);
  parts.visualCoinsPoint = &pile->transform();
  parts.visualCoinsSpawnPoint = &spawn->transform();
  parts.id = id;
  generator->Configure(parts);
  // Generator and collector refer to each other. The collector went in through Parts; the
  // generator is created after it and so has to be set here.
  collector->SetGenerator(generator);
  root->SetActive(false);
  return generator;
}

// The id indexes PlacePrices without a check, so it must lie within that table. Either gate may be
// null: prevGate in the first area, gateToUnlock for every place but the last of an area that has
// a gate after it.
SculptureHolderViewController* BuildPlace(int id, float x, ExpoGate* prevGate, ExpoGate* gateToUnlock) {
  GameObject* place = GameObject::Create("Place" + std::to_string(id));
  place->transform().SetPosition({x, 0.0f, 0.0f});
  GameObject* view = GameObject::Create("View", &place->transform());
  // A new place shows only the lock. The buyable look, the plinth, the statue and the generator
  // are built hidden, and the controller receives them all.
  GameObject* lock = LockLook(&view->transform());
  BuyableLook buy = BuyLook(&view->transform());
  buy.root->SetActive(false);
  engine::Transform* gates = nullptr;
  GameObject* final = FinalLook(&view->transform(), gates);
  final->SetActive(false);
  GameObject* sculptureView = GameObject::Create("SculptureView", &view->transform());
  sculptureView->transform().SetLocalPosition({0.0f, 1.04f, 0.0f});
  GameObject* holder = GameObject::Create("Holder", &sculptureView->transform());
  auto* statue = sculptureView->AddComponent<SculptureViewController>();
  // FinalLook must have run by now, since it fills in gates; before that the pointer is null. The
  // values are matched to the fields by position, so their order matters.
  statue->Configure({id, &holder->transform(), gates, Burst(&sculptureView->transform(), "NewStateParticle", {0.0f, 0.3f, 0.0f})});
  sculptureView->SetActive(false);
  // The generator hangs below the place and not below View, so switching View off does not hide
  // it.
  StatueCoinsGenerator* generator = BuildGenerator(&place->transform(), id);

  auto* controller = place->AddComponent<SculptureHolderViewController>();
  SculptureHolderViewController::Parts parts;
  parts.id = id;
  parts.price = PlacePrices[id];
  parts.view = view;
  parts.lockArea = lock;
  parts.unlockArea = buy.root;
  parts.finalView = final;
  parts.sculptureView = sculptureView;
  parts.priceField = buy.price;
  parts.sculptureViewController = statue;
  parts.coinsGenerator = generator;
  parts.prevGate = prevGate;
  parts.gateToUnlock = gateToUnlock;
  parts.rvSection = buy.rvSection;
  parts.priceGroup = buy.priceGroup;
  // The other spot for the price group, 0.15 lower than the 1.45 set in BuyLook, which leaves more
  // room under the video badge, whose lower edge is at 1.825.
  parts.priceGroupLocalPositionWithRV = {0.0f, 1.3f, -0.2f};
  controller->Configure(parts);
  TapBox(place, {1.8f, 2.6f, 1.8f}, {0.0f, 1.3f, 0.0f})->onTap = [controller] { controller->OnTap(); };
  return controller;
}

// An arch between two areas whose door shows a padlock until the gate may be bought, then its price.
ExpoGate* BuildGate(int id, float x) {
  const Palette& c = Colors();
  GameObject* gate = GameObject::Create("Gate" + std::to_string(id));
  gate->transform().SetPosition({x, 0.0f, 0.6f});
  ExpoGate::Parts parts;
  parts.id = id;
  parts.price = GatePrices[id];
  parts.priceWithRVs = GatePricesWithRVs[id];
  // Collects the gate's visible parts for the controller, so a new mesh has to go through this as
  // well. The price text is pushed separately because it is not a MeshRenderer, and the confetti
  // is left out.
  auto add = [&parts](engine::MeshRenderer* renderer) { parts.renderers.push_back(renderer); };
  add(Part("PillarLeft", &gate->transform(), Mesh::Box({0.4f, 4.4f, 0.6f}), c.gateStone, {-1.0f, 2.2f, 0.0f}));
  add(Part("PillarRight", &gate->transform(), Mesh::Box({0.4f, 4.4f, 0.6f}), c.gateStone, {1.0f, 2.2f, 0.0f}));
  add(Part("Lintel", &gate->transform(), Mesh::Box({2.6f, 0.45f, 0.7f}), c.gateStone, {0.0f, 4.5f, 0.0f}));
  add(Part("Door", &gate->transform(), Mesh::Box({1.6f, 4.0f, 0.2f}), c.gateDoor, {0.0f, 2.0f, 0.0f}));
  GameObject* lock = GameObject::Create("LockArea", &gate->transform());
  lock->transform().SetLocalPosition({0.0f, 2.4f, -0.2f});
  add(Part("Shackle", &lock->transform(), Mesh::Torus(0.25f, 0.07f), c.lockDark, {0.0f, 0.3f, 0.0f}, {90.0f, 0.0f, 0.0f}));
  add(Part("Body", &lock->transform(), Mesh::Box({0.7f, 0.55f, 0.2f}), c.lockDark, {}));
  // Sits at the same point as the padlock, so only one of the two should be active; the padlock is
  // the one that starts visible.
  GameObject* unlock = GameObject::Create("UnlockArea", &gate->transform());
  unlock->transform().SetLocalPosition({0.0f, 2.4f, -0.2f});
  add(Part("Sign", &unlock->transform(), Mesh::Box({1.5f, 0.8f, 0.1f}), c.gateOpen, {}));
  add(Part("Coin", &unlock->transform(), Mesh::Cylinder(0.2f, 0.06f, 20), c.gold, {-0.48f, 0.0f, -0.07f}, {90.0f, 0.0f, 0.0f}));
  parts.priceField = Text("Price", &unlock->transform(), {0.15f, 0.0f, -0.08f}, 0.42f, Color::white());
  parts.renderers.push_back(parts.priceField);
  unlock->SetActive(false);
  parts.lockArea = lock;
  parts.unlockArea = unlock;
  parts.confetties = {Burst(&gate->transform(), "ConfettiLow", {0.0f, 1.0f, -0.6f}),
                      Burst(&gate->transform(), "ConfettiHigh", {0.0f, 3.0f, -0.6f})};
  auto* controller = gate->AddComponent<ExpoGate>();
  // Parts must be complete by this call, with the price field, both signs and the confetti filled
  // in.
  controller->Configure(parts);
  TapBox(gate, {2.4f, 4.6f, 0.8f}, {0.0f, 2.3f, 0.0f})->onTap = [controller] { controller->OnTap(); };
  return controller;
}

}  // namespace

Built Build() {
  BuildRoom();
  Built built;
  // One gate fewer than there are areas, each 4.3 to the right of its area's centre; gate 0 stands
  // between areas 0 and 1.
  for (int area = 0; area + 1 < AreasCount; ++area)
    built.gates.push_back(BuildGate(area, area * AreaWidth + 4.3f));
  for (int id = 0; id < PlacesCount; ++id) {
    // With three places per area, id 5 gives area 1 and slot 2: it stands at AreaWidth + 2.2, its
    // previous gate is gate 0, and as the last slot it unlocks gate 1 if a third area exists.
    const int area = id / PlacesPerArea, slot = id % PlacesPerArea;
    ExpoGate* prevGate = area > 0 ? built.gates[area - 1] : nullptr;
    ExpoGate* gateToUnlock = slot == PlacesPerArea - 1 && area + 1 < AreasCount ? built.gates[area] : nullptr;
    built.places.push_back(BuildPlace(id, area * AreaWidth + (slot - 1) * PlaceSpacing, prevGate, gateToUnlock));
  }
  for (int area = 0; area < AreasCount; ++area) {
    GameObject* point = GameObject::Create("CameraPoint" + std::to_string(area));
    // The view is centred 1.1 right of the middle place, about halfway between the left place at
    // -2.2 and the gate at 4.3. Eye and target share x, so the camera looks straight at the wall,
    // tilted down by about 18 degrees (a drop of 3.4 over 10.5).
    const Vector3 eye{area * AreaWidth + 1.1f, 5.0f, -10.5f};
    const Vector3 target{area * AreaWidth + 1.1f, 1.6f, 0.0f};
    point->transform().SetPositionAndRotation(eye, engine::Quaternion::LookRotation(target - eye));
    built.cameraPoints.push_back(&point->transform());
  }
  return built;
}

}  // namespace spire::ExpoHall
