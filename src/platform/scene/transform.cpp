/*
 * Keeps each node's local pose as the source of truth and derives world values from it on demand.
 * Setters convert world input into the parent's space and store it locally, which marks the caches
 * of the node and its descendants stale. Reads then climb to the nearest fresh ancestor and
 * recompute downwards, the pose and the matrix separately. Hierarchy edits change both the parent
 * pointer and the parent's child list, so the two must stay in step.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace engine {

Vector3 Transform::position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p) { Assign(_localPosition, _parent ? _parent->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion r) {
  Assign(_localRotation, (_parent ? Quaternion::Inverse(_parent->rotation()) * r : r).normalized());
}

// Same products as walking the chain on every call, so cached and uncached poses agree to the bit.
void Transform::RefreshPose() const {
  if (_parent) {
    // Refreshing the parent first means a fresh node has fresh ancestors, which Invalidate relies
    // on when it stops at a stale node.
    const Transform& parent = _parent->FreshPose();
    _worldRotation = parent._worldRotation * _localRotation;
    _composedPosition =
        parent._composedPosition + parent._worldRotation * Vector3::Scale(parent._lossyScale, _localPosition);
    _lossyScale = Vector3::Scale(parent._lossyScale, _localScale);
  } else {
    _worldRotation = _localRotation;
    _composedPosition = _localPosition;
    _lossyScale = _localScale;
  }
  _poseStale = false;
}

void Transform::RefreshMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  _localToWorld = _parent ? _parent->FreshMatrix()._localToWorld * local : local;
  _matrixStale = false;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  // The matrix must be fresh before the versions are compared: while both caches are stale,
  // further changes do not bump the version, so an old inverse could pass as current.
  const Transform& fresh = FreshMatrix();
  if (_inverseVersion != _worldVersion) {
    _worldToLocal = fresh._localToWorld.inverse();
    _inverseVersion = _worldVersion;
  }
  return _worldToLocal;
}

void Transform::InvalidateTree() {
  _poseStale = _matrixStale = true;
  ++_worldVersion;
  for (Transform* child : _children) child->Invalidate();
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  // A local delta is turned by the rotation but not scaled, so its length stays in world units.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
  Quaternion q = Quaternion::Euler(euler);
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(_localRotation * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // Refusing itself and its own descendants keeps the tree free of cycles, which would make the
  // upward walks endless.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
  // World values have to be read before relinking, as afterwards they would be computed through
  // the new parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  // Needed even without keepWorld: the local values stay the same, so no setter would mark the
  // caches stale.
  InvalidateTree();
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
    // Divides per axis: world scale 2 under a parent scale of 4 gives local 0.5. A zero parent
    // axis gives 0 instead of dividing by zero.
    SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0});
  }
  _gameObject->OnParentChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  std::erase(s, this);
  // Clamped after the removal, so the index counts the remaining siblings: moving A to 2 in A, B,
  // C gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// Takes the first child matching each part and never backtracks: with two children "a", "a/b"
// fails if only the second has "b". An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->_children)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

// A node counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

// Each SetParent call erases the child from this list, which is what ends the loop; an iterator
// over it would be invalidated.
void Transform::DetachChildren() {
  while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace engine
