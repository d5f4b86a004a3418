#pragma once
// The exhibition's 3D hall: a bright museum room along x, split into areas of three plinths each by
// gates, with the camera viewpoints of the areas. Places are "Place<id>", gates "Gate<id>".
#include <array>
#include <vector>

namespace engine {
class Transform;
}

namespace spire {
class ExpoGate;
class SculptureHolderViewController;
}  // namespace spire

namespace spire::ExpoHall {

inline constexpr int AreasCount = 4;
inline constexpr int PlacesPerArea = 3;
inline constexpr int PlacesCount = AreasCount * PlacesPerArea;
inline constexpr float AreaWidth = 10.0f;
// Rising prices, place 0 within the first onboarding's gift.
inline constexpr std::array<int, PlacesCount> PlacePrices{10, 150, 300, 500, 700, 900, 1200, 1500, 1800, 2200, 2600, 3000};
inline constexpr std::array<int, AreasCount - 1> GatePrices{500, 1500, 3000};
inline constexpr std::array<int, AreasCount - 1> GatePricesWithRVs{300, 1000, 2000};

struct Built {
  std::vector<SculptureHolderViewController*> places;
  std::vector<ExpoGate*> gates;
  std::vector<engine::Transform*> cameraPoints;
};

// The room, its places and gates, and one viewpoint per area.
Built Build();

}  // namespace spire::ExpoHall
