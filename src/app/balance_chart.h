#pragma once
// balance.svg: win rate per level with its 95% interval as a band, the target curve for comparison and
// the median duration on a second axis.
#include <string>
#include <vector>

#include "app/balance_plan.h"
#include "app/balance_table.h"

namespace spire {

// The curve the levels are tuned to: every play won up to level 4, then a straight fall to 0.4 at level
// 29, and 0.4 beyond.
double TargetWinRate(int level);

// The whole SVG document for a run's table.
std::string BalanceChart(const BalancePlan& plan, const std::vector<LevelRow>& rows);

}  // namespace spire
