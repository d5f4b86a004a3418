#pragma once
// The scene layers of the race and their names (poles and the bonus-stage targets are what the aiming
// ray looks for; crashed knife pieces collide with nothing but the ground).
namespace spire::RaceLayers {

inline constexpr int Pole = 8;           // the player's pole
inline constexpr int Ground = 9;         // "Ground": the ball bounces off it
inline constexpr int Ball = 10;
inline constexpr int OpponentPole = 11;  // the opponents' poles
inline constexpr int Knife = 12;         // never hit by a knife's own look-ahead
inline constexpr int CrashedKnife = 13;  // "CrashedKnife"
inline constexpr int Finish = 14;
inline constexpr int Obstacle = 15;
inline constexpr int DangerousArea = 16;
inline constexpr int Water = 17;
inline constexpr int SafePart = 18;      // dangerous areas' safe parts: they hide the area from a look-ahead
// 20..23 belong to the later bonus stages' targets (see Control).
inline constexpr int EndGameBlock = 24;        // "EndGameBlock": the first bonus stage's tower
inline constexpr int EndGameCollectible = 25;  // "EndGameCollectible"
inline constexpr int NoCollision = 26;         // "NoCollision": collides with nothing

// Names the layers and sets which pairs collide.
void Install();

}  // namespace spire::RaceLayers
