/*
 * Moves an arrow over a row of cells and turns its position into a multiplier. StartMoving
 * launches an endless tween, Update compares the arrow's centre with the cells and reports each
 * change of cell, and Select stops the tween and reports the cell last lit.
 */
#include "opponents_and_results/gauge/gauge.h"

#include "opponents_and_results/gauge/gauge_part.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace spire {

void Gauge::Configure(const Parts& parts) {
  _arrowMovingRange = parts.arrowMovingRange;
  _arrowHolder = parts.arrowHolder;
  _duration = parts.duration;
  _arrowEase = parts.arrowEase;
  _gaugeParts.assign(parts.gaugeParts.begin(), parts.gaugeParts.end());
  // The shorter list sets the limit: with 5 parts and 3 multipliers, the last two parts are given
  // none.
  for (size_t i = 0; i < parts.gaugeParts.size() && i < parts.multipliers.size(); ++i)
    parts.gaugeParts[i]->SetMultiplier(parts.multipliers[i]);
}

void Gauge::StartMoving() {
  if (_isMoving) return;
  _isMoving = true;
  for (auto& part : _gaugeParts)
    if (GaugePart* p = part.Get()) p->Reset();
  _currentPart = nullptr;
  _arrowAnimation.Kill();
  engine::RectTransform* range = _arrowMovingRange.Get();
  engine::RectTransform* arrow = _arrowHolder.Get();
  if (!range || !arrow) return;
  const engine::Rect box = range->rect();
  arrow->anchoredPosition.x = box.x;
  // From box.x = -200 with width 400 the arrow runs to 200 and back, without end (-1).
  _arrowAnimation = engine::DOAnchorPos(*arrow, {box.x + box.width, arrow->anchoredPosition.y}, _duration)
                        .SetEase(_arrowEase)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetUpdate(true);
}

void Gauge::Update() {
  if (!_isMoving) return;
  engine::RectTransform* arrow = _arrowHolder.Get();
  if (!arrow) return;
  const engine::Vector2 point = arrow->canvasRect().center();
  GaugePart* current = _currentPart.Get();
  // Still in the same cell, so no event is sent; listeners hear only of changes.
  if (current && current->ContainsPosition(point)) return;
  for (auto& ref : _gaugeParts) {
    GaugePart* part = ref.Get();
    // In a gap between cells nothing matches, so the previous cell stays lit and Select would
    // still take it.
    if (!part || !part->ContainsPosition(point)) continue;
    if (current) current->SetActive(false);
    part->SetActive(true);
    _currentPart = part;
    ItemHighlightedEvent.Invoke(part->Multiplier());
    return;
  }
}

void Gauge::Select() {
  _isMoving = false;
  _arrowAnimation.Kill();
  // Relies on the cell Update found last; the position is not tested again here.
  GaugePart* current = _currentPart.Get();
  if (!current) return;
  current->Select();
  ItemSelectedEvent.Invoke(current->Multiplier());
}

void Gauge::OnDisable() {
  // Without this StartMoving would return early when the gauge is shown again.
  _isMoving = false;
  _arrowAnimation.Kill();
}

void Gauge::OnDestroy() { _arrowAnimation.Kill(); }

}  // namespace spire
