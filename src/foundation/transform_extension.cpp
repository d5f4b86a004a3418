/*
 * Wraps common scene-graph reads and writes in free functions. The tag searches share one
 * recursive walk that appends to a single list, so results come parent first, with siblings in
 * child order. Returned pointers refer to objects the scene owns and do not keep them alive.
 */
#include "foundation/transform_extension.h"

namespace spire::TransformExtension {

namespace {
void CollectByTag(engine::Transform& t, std::string_view tag, bool includeInactive,
                  std::vector<engine::Transform*>& out) {
  engine::GameObject& obj = t.gameObject();
  // Everything below an inactive object is inactive in the hierarchy too, so the whole branch can
  // be skipped.
  if (!includeInactive && !obj.activeInHierarchy()) return;
  if (obj.CompareTag(tag)) out.push_back(&t);
  for (engine::Transform* child : t.children()) CollectByTag(*child, tag, includeInactive, out);
}
}  // namespace

void SetActive(engine::Transform& t, bool active) { t.gameObject().SetActive(active); }

void SetY(engine::Transform& t, float y) {
  // The position is edited in a local copy, so it has to be written back to move the object; x and
  // z are kept.
  engine::Vector3 p = t.position();
  p.y = y;
  t.SetPosition(p);
}

void SetLocalY(engine::Transform& t, float y) {
  engine::Vector3 p = t.localPosition();
  p.y = y;
  t.SetLocalPosition(p);
}

std::vector<engine::Transform*> GetChildrenByTag(engine::Transform& t, std::string_view tag, bool includeInactive) {
  std::vector<engine::Transform*> out;
  CollectByTag(t, tag, includeInactive, out);
  return out;
}

// Runs the Transform search and maps each hit to its object, keeping the order; the starting
// object is included when it matches.
std::vector<engine::GameObject*> GetChildrenByTag(engine::GameObject& obj, std::string_view tag,
                                                  bool includeInactive) {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* t : GetChildrenByTag(obj.transform(), tag, includeInactive)) out.push_back(&t->gameObject());
  return out;
}

// The list is returned by value, so a caller may reparent children while looping over it.
std::vector<engine::Transform*> GetChildren(const engine::Transform& t) { return t.children(); }

float Distance(const engine::Transform& a, const engine::Transform& b) {
  return engine::Vector3::Distance(a.position(), b.position());
}

float Distance(const engine::GameObject& a, const engine::GameObject& b) { return Distance(a.transform(), b.transform()); }

float Distance(const engine::Transform& a, engine::Vector3 point) { return engine::Vector3::Distance(a.position(), point); }

}  // namespace spire::TransformExtension
