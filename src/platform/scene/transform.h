#pragma once
// Position, rotation and scale of a GameObject within its parent's space, and the hierarchy.
#include <cstdint>
#include <cstring>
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
  void SetLocalPosition(Vector3 p) { Assign(_localPosition, p); }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion r) { Assign(_localRotation, r.normalized()); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { Assign(_localScale, s); }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { Assign(_localRotation, Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const { return FreshPose()._worldRotation; }
  void SetRotation(Quaternion r);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const { return FreshPose()._lossyScale; }
  void SetPositionAndRotation(Vector3 p, Quaternion r) { SetPosition(p); SetRotation(r); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  // Grows whenever the world pose may have changed: a pose read at an unchanged version still holds.
  uint64_t worldVersion() const { return FreshPose()._worldVersion; }

  Matrix4x4 localToWorldMatrix() const { return FreshMatrix()._localToWorld; }
  const Matrix4x4& worldToLocalMatrix() const;
  // Straight off the cached matrix, without copying it.
  Vector3 TransformPoint(Vector3 p) const { return FreshMatrix()._localToWorld.MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return FreshMatrix()._localToWorld.MultiplyVector(v); }

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 up = Vector3::up());

  // World position composed along the chain from the local poses (by the parents' rotations and scales,
  // not read off the matrix, so it may differ from position() in the last bits): what physics reads.
  Vector3 composedPosition() const { return FreshPose()._composedPosition; }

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
  // Marks this node's caches and every descendant's as stale. A fresh cache's ancestors are fresh, so
  // below a node whose caches are both stale everything is stale already.
  void Invalidate() {
    if (!_poseStale || !_matrixStale) InvalidateTree();
  }
  void InvalidateTree();
  // Sets a local value; writing back the very same bits (resting bodies, converged smoothing) leaves the
  // caches and the world version alone.
  template <class T>
  void Assign(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    Invalidate();
  }
  // This node with its world rotation, composed position and scale brought up to date from its parents.
  const Transform& FreshPose() const {
    if (_poseStale) RefreshPose();
    return *this;
  }
  void RefreshPose() const;
  // This node with its world matrix brought up to date from its parents.
  const Transform& FreshMatrix() const {
    if (_matrixStale) RefreshMatrix();
    return *this;
  }
  void RefreshMatrix() const;

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::one();
  // World pose, cached because the game asks for it far more often than it moves things; the matrix
  // apart, as physics reads only the composed pose.
  mutable bool _poseStale = true;
  mutable Quaternion _worldRotation;
  mutable Vector3 _composedPosition;
  mutable Vector3 _lossyScale = Vector3::one();
  mutable bool _matrixStale = true;
  mutable Matrix4x4 _localToWorld;
  // Bumped when the caches go stale; worldVersion() refreshes the pose, so the next change bumps it again.
  uint64_t _worldVersion = 1;  // from 1, so a reader can hold 0 for "never read"
  // The inverse matrix, valid while its version equals _worldVersion (read only with the matrix fresh,
  // so a change since bumped the version).
  mutable uint64_t _inverseVersion = 0;
  mutable Matrix4x4 _worldToLocal;
};

}  // namespace engine
