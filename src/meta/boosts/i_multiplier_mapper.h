#pragma once
// Where a multiplier manager writes its boosts' current values, by timer index.
namespace spire {

class IMultiplierMapper {
 public:
  virtual ~IMultiplierMapper() = default;
  virtual void SetMultiplier(int index, float value) = 0;
  virtual float GetMultiplier(int index) const = 0;
};

}  // namespace spire
