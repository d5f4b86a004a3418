#pragma once
// Which generation of bonus stage a first-place finish builds: the rotating disc under NewEndGame, else the
// multiplier tower under ManyBombsEndGame, else the block tower circled by balls.
namespace spire {

enum class EndGameVariant { BlockTower, MultiplierTower, Rotator };

// Asked when the finish is entered; the cohort mask is fixed by then.
EndGameVariant SelectEndGameVariant();

}  // namespace spire
