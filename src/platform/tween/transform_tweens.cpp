/*
 * Builds tweens that move, turn, scale, shake or punch a transform. Each public function picks a
 * getter and setter pair for one property and passes it to Make, which fills a pooled core and
 * returns its handle. Values travel as Vector4: vectors use xyz, quaternions all four parts, and
 * single axes only x. Shakes and punches go through MakeWaypoints, which adds their settings. The
 * object is held weakly, so a tween may outlive it.
 */
#include "platform/tween/transform_tweens.h"

#include <functional>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_core.h"

namespace engine {

namespace {
using Getter = Vector4 (*)(Transform&);
using Setter = void (*)(Transform&, const Vector4&);

// Keeps the component order of ToQuaternion below; the two must stay in step or rotations come
// back scrambled.
Vector4 FromQuaternion(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion ToQuaternion(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// A tween on one property of `transform`, read and written through its object's weak handle.
Tween Make(Transform& transform, Getter get, Setter set, Vector4 end, float duration,
           TweenInterpolation interpolation = TweenInterpolation::Lerp) {
  // The closures keep this handle instead of the transform reference, which would dangle once the
  // object is destroyed.
  Ref<GameObject> owner(&transform.gameObject());
  uint32_t index;
  TweenCore& c = TweenPool::Spawn(index);
  // With the object gone, reading gives zeros and writing does nothing.
  c.getter = [owner, get] { return owner ? get(owner->transform()) : Vector4{}; };
  c.setter = [owner, set](const Vector4& v) {
    if (owner) set(owner->transform(), v);
  };
  c.end = end;
  // Written as a comparison so that a NaN duration also becomes 0, just like a negative one.
  c.duration = duration > 0.0f ? duration : 0.0f;
  c.interpolation = interpolation;
  // The target is the game object, not the transform. This id is what DOTween::Kill matches, and
  // it lets the update drop tweens of destroyed objects.
  c.target = owner->Id();
  return TweenAccess::MakeTween(index, c.generation);
}

// The end value stays zero because the movement is described by the settings instead. They must be
// stored before the tween is first stepped, so they are set right after the spawn.
Tween MakeWaypoints(Transform& transform, Getter get, Setter set, float duration, WaypointSettings settings) {
  Tween t = Make(transform, get, set, {}, duration, TweenInterpolation::Waypoints);
  TweenAccess::Core(t)->waypointSettings = settings;
  // Replaces the default ease, which would otherwise distort the timing of the waypoints.
  t.SetEase(Ease::Linear);
  return t;
}

// These getters are plain functions, so they convert to the Getter pointer type and need no
// captured state. The unused fourth part is 0.
Vector4 Position(Transform& t) { return Vector4(t.position(), 0); }
Vector4 LocalPosition(Transform& t) { return Vector4(t.localPosition(), 0); }
Vector4 LocalScale(Transform& t) { return Vector4(t.localScale(), 0); }
// Rotations are read as quaternions for Slerp; the Euler getters below serve turns that must keep
// their full angle.
Vector4 Rotation(Transform& t) { return FromQuaternion(t.rotation()); }
Vector4 LocalRotation(Transform& t) { return FromQuaternion(t.localRotation()); }
Vector4 EulerAngles(Transform& t) { return Vector4(t.eulerAngles(), 0); }
Vector4 LocalEulerAngles(Transform& t) { return Vector4(t.localEulerAngles(), 0); }
// The chosen axis is moved into the x slot whichever axis it is, so the end value built by Scalar
// lines up with it.
Vector4 PositionX(Transform& t) { return {t.position().x, 0, 0, 0}; }
Vector4 PositionY(Transform& t) { return {t.position().y, 0, 0, 0}; }
Vector4 PositionZ(Transform& t) { return {t.position().z, 0, 0, 0}; }
Vector4 LocalPositionX(Transform& t) { return {t.localPosition().x, 0, 0, 0}; }
Vector4 LocalPositionY(Transform& t) { return {t.localPosition().y, 0, 0, 0}; }
Vector4 LocalPositionZ(Transform& t) { return {t.localPosition().z, 0, 0, 0}; }
Vector4 ScaleX(Transform& t) { return {t.localScale().x, 0, 0, 0}; }
Vector4 ScaleY(Transform& t) { return {t.localScale().y, 0, 0, 0}; }
Vector4 ScaleZ(Transform& t) { return {t.localScale().z, 0, 0, 0}; }

// Whole-vector setters overwrite all three axes. If a DOMove and a DOMoveX run on one transform,
// the tween spawned later writes last in each pass.
void SetPosition(Transform& t, const Vector4& v) { t.SetPosition(v.xyz()); }
void SetLocalPosition(Transform& t, const Vector4& v) { t.SetLocalPosition(v.xyz()); }
void SetLocalScale(Transform& t, const Vector4& v) { t.SetLocalScale(v.xyz()); }
void SetRotation(Transform& t, const Vector4& v) { t.SetRotation(ToQuaternion(v)); }
void SetLocalRotation(Transform& t, const Vector4& v) { t.SetLocalRotation(ToQuaternion(v)); }
void SetEulerAngles(Transform& t, const Vector4& v) { t.SetEulerAngles(v.xyz()); }
void SetLocalEulerAngles(Transform& t, const Vector4& v) { t.SetLocalEulerAngles(v.xyz()); }
// Single-axis setters read the current vector and replace one component, so separate X, Y and Z
// tweens can run together. The new value is in v.x even for the Y and Z versions.
void SetPositionX(Transform& t, const Vector4& v) { Vector3 p = t.position(); p.x = v.x; t.SetPosition(p); }
void SetPositionY(Transform& t, const Vector4& v) { Vector3 p = t.position(); p.y = v.x; t.SetPosition(p); }
void SetPositionZ(Transform& t, const Vector4& v) { Vector3 p = t.position(); p.z = v.x; t.SetPosition(p); }
void SetLocalPositionX(Transform& t, const Vector4& v) { Vector3 p = t.localPosition(); p.x = v.x; t.SetLocalPosition(p); }
void SetLocalPositionY(Transform& t, const Vector4& v) { Vector3 p = t.localPosition(); p.y = v.x; t.SetLocalPosition(p); }
void SetLocalPositionZ(Transform& t, const Vector4& v) { Vector3 p = t.localPosition(); p.z = v.x; t.SetLocalPosition(p); }
// Same read and replace on the local scale; the other two axes keep what other code has set
// meanwhile.
void SetScaleX(Transform& t, const Vector4& v) { Vector3 s = t.localScale(); s.x = v.x; t.SetLocalScale(s); }
void SetScaleY(Transform& t, const Vector4& v) { Vector3 s = t.localScale(); s.y = v.x; t.SetLocalScale(s); }
void SetScaleZ(Transform& t, const Vector4& v) { Vector3 s = t.localScale(); s.z = v.x; t.SetLocalScale(s); }

// Puts an end value in the slot that the single-axis getters and setters use.
Vector4 Scalar(float v) { return {v, 0, 0, 0}; }

// FastBeyond360 interpolates the angles themselves, so going from 0 to 720 degrees makes two full
// turns. Every other mode goes through a quaternion, where 720 degrees is the same orientation as
// 0 and no turn would be seen.
Tween Rotate(Transform& t, Vector3 end, float duration, RotateMode mode, bool local) {
  if (mode == RotateMode::FastBeyond360)
    return Make(t, local ? LocalEulerAngles : EulerAngles, local ? SetLocalEulerAngles : SetEulerAngles,
                Vector4(end, 0), duration);
  return Make(t, local ? LocalRotation : Rotation, local ? SetLocalRotation : SetRotation,
              FromQuaternion(Quaternion::Euler(end)), duration, TweenInterpolation::Slerp);
}
}  // namespace

// World space: if the parent moves during the tween, the object is still led to the same world
// point.
Tween DOMove(Transform& t, Vector3 end, float d) { return Make(t, Position, SetPosition, Vector4(end, 0), d); }
Tween DOMoveX(Transform& t, float end, float d) { return Make(t, PositionX, SetPositionX, Scalar(end), d); }
Tween DOMoveY(Transform& t, float end, float d) { return Make(t, PositionY, SetPositionY, Scalar(end), d); }
Tween DOMoveZ(Transform& t, float end, float d) { return Make(t, PositionZ, SetPositionZ, Scalar(end), d); }
// Relative to the parent, so the object keeps following a parent that moves meanwhile.
Tween DOLocalMove(Transform& t, Vector3 end, float d) {
  return Make(t, LocalPosition, SetLocalPosition, Vector4(end, 0), d);
}
Tween DOLocalMoveX(Transform& t, float end, float d) { return Make(t, LocalPositionX, SetLocalPositionX, Scalar(end), d); }
Tween DOLocalMoveY(Transform& t, float end, float d) { return Make(t, LocalPositionY, SetLocalPositionY, Scalar(end), d); }
Tween DOLocalMoveZ(Transform& t, float end, float d) { return Make(t, LocalPositionZ, SetLocalPositionZ, Scalar(end), d); }

// World and local rotation share Rotate; the last argument chooses the local getter and setter
// pair.
Tween DORotate(Transform& t, Vector3 end, float d, RotateMode mode) { return Rotate(t, end, d, mode, false); }
Tween DOLocalRotate(Transform& t, Vector3 end, float d, RotateMode mode) { return Rotate(t, end, d, mode, true); }
// Takes the end orientation as it is, with no detour through Euler angles and no mode to choose.
Tween DORotateQuaternion(Transform& t, Quaternion end, float d) {
  return Make(t, Rotation, SetRotation, FromQuaternion(end), d, TweenInterpolation::Slerp);
}
Tween DOLocalRotateQuaternion(Transform& t, Quaternion end, float d) {
  return Make(t, LocalRotation, SetLocalRotation, FromQuaternion(end), d, TweenInterpolation::Slerp);
}

Tween DOScale(Transform& t, Vector3 end, float d) { return Make(t, LocalScale, SetLocalScale, Vector4(end, 0), d); }
// Sets the same end on all three axes; an uneven starting scale therefore becomes even by the end.
Tween DOScale(Transform& t, float end, float d) { return DOScale(t, Vector3{end, end, end}, d); }
Tween DOScaleX(Transform& t, float end, float d) { return Make(t, ScaleX, SetScaleX, Scalar(end), d); }
Tween DOScaleY(Transform& t, float end, float d) { return Make(t, ScaleY, SetScaleY, Scalar(end), d); }
Tween DOScaleZ(Transform& t, float end, float d) { return Make(t, ScaleZ, SetScaleZ, Scalar(end), d); }

// Shakes the local position, so movement of the parent is kept. The last two settings, false and
// 1, are fixed for shakes; punches pass true and an elasticity there.
Tween DOShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return MakeWaypoints(t, LocalPosition, SetLocalPosition, d, {strength, vibrato, randomness, fadeOut, false, 1.0f});
}
// One strength for all three axes, so the object also shakes in depth. Use the vector form with a
// zero component to keep an axis still.
Tween DOShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return DOShakePosition(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
// Works on local Euler angles, so strength is in degrees per axis.
Tween DOShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return MakeWaypoints(t, LocalEulerAngles, SetLocalEulerAngles, d,
                       {strength, vibrato, randomness, fadeOut, false, 1.0f});
}
Tween DOShakeScale(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return MakeWaypoints(t, LocalScale, SetLocalScale, d, {strength, vibrato, randomness, fadeOut, false, 1.0f});
}

// Punches share the waypoint path with shakes but have zero randomness and always fade out.
// Elasticity is clamped, so 1.5 acts as 1 and a negative value as 0.
Tween DOPunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return MakeWaypoints(t, LocalPosition, SetLocalPosition, d,
                       {punch, vibrato, 0.0f, true, true, Mathf::Clamp01(elasticity)});
}
// Here the punch vector is in degrees, because the local Euler angles are what is read and
// written.
Tween DOPunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return MakeWaypoints(t, LocalEulerAngles, SetLocalEulerAngles, d,
                       {punch, vibrato, 0.0f, true, true, Mathf::Clamp01(elasticity)});
}
// Uses local scale, so the punch is in scale units. It competes with a DOScale on the same object,
// since both write the whole scale.
Tween DOPunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return MakeWaypoints(t, LocalScale, SetLocalScale, d, {punch, vibrato, 0.0f, true, true, Mathf::Clamp01(elasticity)});
}

}  // namespace engine
