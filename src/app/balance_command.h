#pragma once
// `spiredash balance` and `spiredash balance merge`: win rates per level over many seeds, and the
// merge of the shards of one run into the same table and chart.
#include "app/command_line.h"

namespace spire {

int RunBalance(const CommandLine& cl);
int RunBalanceMerge(const CommandLine& cl);

}  // namespace spire
