#pragma once
// Position, rotation and scale of a GameObject within its parent's space, and the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/matrix4x4.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : _gameObject(owner) {}

  GameObject& gameObject() const { return *_gameObject; }

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; Invalidate(); }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion r) { _localRotation = r.normalized(); Invalidate(); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; Invalidate(); }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { _localRotation = Quaternion::Euler(e); Invalidate(); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const { return World()._worldRotation; }
  void SetRotation(Quaternion r);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion r) { SetPosition(p); SetRotation(r); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  // Grows whenever the world pose may have changed: a pose read at an unchanged version still holds.
  uint64_t worldVersion() const { return World()._worldVersion; }

  Matrix4x4 localToWorldMatrix() const { return World()._localToWorld; }
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 up = Vector3::up());

  // World position and scale composed along the chain from the local poses (position by the parents'
  // rotations and scales, not read off the matrix): what physics builds its bodies from.
  Vector3 composedPosition() const { return Composed()._composedPosition; }
  Vector3 composedScale() const { return Composed()._composedScale; }

  Transform* parent() const { return _parent; }
  // Reparents; keepWorld keeps the world pose. Moves the object into the parent's scene.
  void SetParent(Transform* parent, bool keepWorld = true);
  Transform* root();
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int i) const { return _children[i]; }
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Direct child by name, or a slash-separated path of names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();

 private:
  friend class GameObject;
  friend class SceneManager;
  // Marks this pose and every descendant's as stale; a stale node's descendants are all stale already.
  void Invalidate() {
    if (!_worldStale) InvalidateTree();
  }
  void InvalidateTree();
  // This node with its world rotation and matrix brought up to date from its parents.
  const Transform& World() const {
    if (_worldStale) RefreshWorld();
    return *this;
  }
  void RefreshWorld() const;
  const Transform& Composed() const {
    if (World()._composedVersion != _worldVersion) RefreshComposed();
    return *this;
  }
  void RefreshComposed() const;

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::one();
  // World pose, cached because the game asks for it far more often than it moves things.
  mutable bool _worldStale = true;
  mutable Quaternion _worldRotation;
  mutable Matrix4x4 _localToWorld;
  // Bumped when the cache goes stale; worldVersion() refreshes it, so the next change bumps it again.
  uint64_t _worldVersion = 1;  // from 1, so a reader can hold 0 for "never read"
  // Derived caches, each valid while its version equals _worldVersion (read only when fresh, so a change
  // since bumped the version).
  mutable uint64_t _inverseVersion = 0;
  mutable Matrix4x4 _worldToLocal;
  mutable uint64_t _composedVersion = 0;
  mutable Vector3 _composedPosition;
  mutable Vector3 _composedScale = Vector3::one();
};

}  // namespace engine
