#pragma once
// The sound of a coin starting its flight to the counter.

namespace spire {

void PlayCoinSound();

}  // namespace spire
