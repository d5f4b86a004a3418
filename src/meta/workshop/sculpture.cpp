/*
 * Builds the rock around a statue as a cube of small parts, lets knives carve it and frees the
 * statue when no part is left. Build either makes a new grid or restores the stored one, then
 * assigns hit points and links neighbours. ReceiveHit finds the part a knife faces and spreads the
 * hit to its siblings, while _state mirrors each cell's hit points so the rock can be saved
 * without its parts. Each hit schedules UpdateProgress, which reports the carved share and calls
 * Finish at the end.
 */
#include "meta/workshop/sculpture.h"

#include <algorithm>
#include <cmath>

#include "meta/workshop/sculpture_knife.h"
#include "meta/workshop/sculpture_knives.h"
#include "meta/workshop/sculpture_part.h"
#include "meta/workshop/sculpture_serializer.h"
#include "meta/workshop/statue.h"
#include "meta/workshop/statues_helper.h"
#include "meta/workshop/workshop_controller.h"
#include "meta/workshop/workshop_stones_count.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "services/statistics/session_data.h"

namespace spire {

using engine::Vector3;

int Sculpture::FullHP() {
  const int ready = static_cast<int>(StatuesHelper::ReadyStatuesIndeces().size());
  // The number of ready statues picks the entry; past the end of the table the last one keeps
  // applying.
  return FullHPs[static_cast<size_t>(std::clamp(ready, 0, static_cast<int>(FullHPs.size()) - 1))];
}

// Never below 1: a part of 0 would be stored as an empty cell, so the rock would read as carved (and lose
// those parts) as soon as it is stored.
int Sculpture::PerPartHP(int fullHP, int count) {
  if (count <= 0) return 0;
  // With 100 points over 30 parts each gets 3; with 10 over 30 the quotient rounds to 0 and is
  // raised to 1.
  return std::max(1, static_cast<int>(std::nearbyint(static_cast<double>(fullHP) / count)));
}

SculpturePart* Sculpture::PartAt(int x, int y, int z) const {
  // Cells off the grid give null, so AssignPartsSiblings can ask for neighbours beyond the edge
  // without its own bounds checks.
  if (x < 0 || y < 0 || z < 0 || x >= _n || y >= _n || z >= _n) return nullptr;
  SculpturePart* part = _parts[Cell(x, y, z)].Get();
  return part && part->Exists() ? part : nullptr;
}

int Sculpture::CurrentExistingPartsCount() const {
  return static_cast<int>(std::count_if(_parts.begin(), _parts.end(), [](const engine::Ref<SculpturePart>& p) {
    return p.Get() && p->Exists();
  }));
}

void Sculpture::Start() { StartCoroutine(Build()); }

// A rock left unfinished keeps its cells for the next visit (from the rock's own record: its parts may
// be gone first when the scene closes).
void Sculpture::OnDestroy() {
  // Before Build is done the record is incomplete and would overwrite the stored rock; after
  // Finish a save would bring back the rock just removed.
  if (_built && !_finished) SculptureSerializer::Save(_state);
}

void Sculpture::RecordCells() {
  _state = {_n, std::vector<int>(_parts.size(), 0)};
  for (size_t i = 0; i < _parts.size(); ++i)
    if (SculpturePart* part = _parts[i].Get(); part && part->Exists()) _state.hp[i] = part->CurrentHP;
}

int Sculpture::HitPart(SculpturePart& part, SculptureKnife& knife) {
  const int result = part.ReceiveHit(knife);
  const auto cell = std::find(_parts.begin(), _parts.end(), &part);
  // The record follows at once, with 0 for a part the hit destroyed, so it stays right even if the
  // part object goes later.
  if (cell != _parts.end()) _state.hp[static_cast<size_t>(cell - _parts.begin())] = part.Exists() ? part.CurrentHP : 0;
  return result;
}

SculpturePart* Sculpture::CreatePart(int x, int y, int z) {
  SculpturePart* part = partTemplate ? partTemplate(&transform()) : nullptr;
  if (!part) return nullptr;
  const float edge = Edge / static_cast<float>(_n);
  // Centres the grid on the rock: with 4 cells of edge 1 the first centre is at -1.5 and the last
  // at 1.5.
  const float first = -edge * static_cast<float>(_n - 1) * 0.5f;
  part->transform().SetLocalPosition({first + edge * x, first + edge * y, first + edge * z});
  part->transform().SetLocalScale(Vector3::one() * edge);
  _parts[Cell(x, y, z)] = part;
  return part;
}

engine::Routine Sculpture::Build() {
  const std::optional<SculptureState> stored = SculptureSerializer::LoadData();
  if (!stored) {
    // An unreadable stored rock gives way to a new one, with its own size.
    if (SculptureSerializer::HasSavedData()) SculptureSerializer::RemoveData();
    const int ready = static_cast<int>(StatuesHelper::ReadyStatuesIndeces().size());
    _n = std::max(1, std::min(ready + minPartsCountInDimension, maxPartsCountInDimension));
    _parts.assign(static_cast<size_t>(_n * _n * _n), {});
    for (int x = 0; x < _n; ++x)
      for (int y = 0; y < _n; ++y)
        for (int z = 0; z < _n; ++z) CreatePart(x, y, z);
    // The parts' faces meet the statue's shape in the next physics step; those wholly inside go.
    co_await engine::WaitForFixedUpdate{};
    co_await engine::NextFrame{};
    // Counted only after the waits, so parts lost inside the statue do not enter the total that
    // progress and hit points are measured against.
    SculptureSerializer::StoreMaxExistingPartsCount(CurrentExistingPartsCount());
    _maxExistingPartsCount = SculptureSerializer::LoadMaxExistingPartsCount();
    AssignPartsHPs(true);
    RecordCells();
    SculptureSerializer::Save(_state);
  } else {
    _n = stored->n;
    _parts.assign(stored->hp.size(), {});
    for (int x = 0; x < _n; ++x)
      for (int y = 0; y < _n; ++y)
        for (int z = 0; z < _n; ++z)
          if (const int hp = stored->At(x, y, z); hp > 0)
            if (SculpturePart* part = CreatePart(x, y, z)) {
              // The record was taken after the parts inside the statue had gone, so restored parts
              // need no second test against its shape.
              part->DestroyBorderTriggers();
              part->AssignCurrentHP(hp);
            }
    // An edited store may have lost the rock's size: the parts there now stand for it.
    if (SculptureSerializer::LoadMaxExistingPartsCount() <= 0) SculptureSerializer::StoreMaxExistingPartsCount(0);
    // Taking the larger value keeps the share left at 1 or less: a stored 0 with 50 parts standing
    // gives 50.
    _maxExistingPartsCount = std::max(SculptureSerializer::LoadMaxExistingPartsCount(), CurrentExistingPartsCount());
    // Full hit points are worked out anew, but the current ones just restored are kept.
    AssignPartsHPs(false);
    RecordCells();
  }
  // Needs the whole grid in place, since a neighbour not yet created would not be linked.
  AssignPartsSiblings();
  _built = true;
  StartCoroutine(UpdateProgress());
}

void Sculpture::AssignPartsHPs(bool assignCurrent) {
  const int perPart = PerPartHP(FullHP(), _maxExistingPartsCount);
  for (auto& ref : _parts)
    if (SculpturePart* part = ref.Get(); part && part->Exists()) {
      part->AssignFullHP(perPart);
      if (assignCurrent) part->AssignCurrentHP(perPart);
      part->UpdateView();
    }
}

void Sculpture::AssignPartsSiblings() {
  for (int x = 0; x < _n; ++x)
    for (int y = 0; y < _n; ++y)
      for (int z = 0; z < _n; ++z)
        if (SculpturePart* part = PartAt(x, y, z))
          for (const Offset& o : SiblingsIndeces)
            if (SculpturePart* sibling = PartAt(x + o.x, y + o.y, z + o.z)) part->AddSiblings(sibling);
}

int Sculpture::ReceiveHit(SculptureKnife& knife) {
  const Vector3 center = transform().position();
  const Vector3 toCenter = center - knife.transform().position();
  // A knife at the centre has no direction to normalize; the zero vector skips the raycast below.
  const Vector3 dir = toCenter.magnitude() <= 1e-5f ? Vector3{} : toCenter.normalized();
  // Starts one unit behind the knife, so a part the knife already touches or has entered can still
  // be met; the ray ends at the centre.
  const Vector3 start = knife.transform().position() - dir;
  engine::RaycastHit hit;
  SculpturePart* part = nullptr;
  if (dir != Vector3{} &&
      engine::Physics::Raycast(start, dir, &hit, Vector3::Distance(start, center),
                               engine::LayerMask::GetMask({SculptureLayer}), engine::QueryTriggerInteraction::Ignore))
    part = hit.collider->GetComponentInParent<SculpturePart>();
  if (!part || !part->Exists()) return 1;
  const int result = HitPart(*part, knife);
  int last = result;
  for (const auto& ref : part->Siblings) {
    // The hit passes on only while the last part struck returned more than 0. The caller still
    // gets the first part's result, not the last sibling's.
    if (last <= 0) break;
    SculpturePart* sibling = ref.Get();
    if (!sibling || !sibling->Exists()) continue;
    last = HitPart(*sibling, knife);
  }
  StartCoroutine(UpdateProgress());
  return result;
}

Vector3 Sculpture::GetFarthestLocalPoint(const std::vector<Vector3>& except) const {
  Vector3 farthest;
  for (const auto& ref : _parts) {
    SculpturePart* part = ref.Get();
    if (!part || !part->Exists()) continue;
    const Vector3 local = part->transform().localPosition();
    const Vector3 direction = local.normalized();
    // Compares unit directions: a squared gap under 0.01 is a distance under 0.1, or about 6
    // degrees, so parts close to an excluded direction are passed over too.
    if (std::any_of(except.begin(), except.end(), [&](Vector3 e) { return (direction - e).sqrMagnitude() < 0.01f; }))
      continue;
    if (local.magnitude() > farthest.magnitude()) farthest = local;
  }
  // Stays the zero vector when no part qualifies.
  return farthest;
}

engine::Routine Sculpture::UpdateProgress() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // Several hits can leave several of these waiting; those that wake after the finish stop here.
  if (_finished) co_return;
  const int existing = CurrentExistingPartsCount();
  // 25 parts left of 100 give 0.25, reported as progress 0.75. A total of 0 counts as nothing left
  // and finishes the rock.
  const float left = _maxExistingPartsCount > 0 ? static_cast<float>(existing) / _maxExistingPartsCount : 0.0f;
  if (WorkshopController* workshop = WorkshopController::Instance()) workshop->SetProgress(1.0f - left, true);
  if (left <= 0.0f) Finish();
}

void Sculpture::Finish() {
  if (_finished) return;
  // Set first, so that neither a waiting progress update nor OnDestroy acts on the rock again.
  _finished = true;
  if (SculptureKnives* knives = SculptureKnives::Instance()) knives->DestroyCurrentKnives();
  Statue* statue = GetComponentInChildren<Statue>();
  if (statue) {
    // The statue must leave the rock before the rock is switched off, or it would vanish with it;
    // true keeps its place in the world.
    statue->transform().SetParent(transform().parent(), true);
    statue->CurrectRotation();
  }
  gameObject().SetActive(false);
  SculptureSerializer::RemoveData();
  if (statue) StatuesHelper::SetReadyStatue(statue->Index());
  if (WorkshopStonesCount* stones = WorkshopStonesCount::Instance()) stones->UpdateCount();
  SessionData::RegistorAction(SessionAction::SclFin);
  // Comes last, when the stored rock is removed and the statue, if there is one, is marked ready.
  FinishedEvent.Invoke();
}

}  // namespace spire
