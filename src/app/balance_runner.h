#pragma once
// Plays the plays of a balance run in child `spiredash sim` processes, a number at a time, each from a
// fresh data folder set to start at its level, and reads back what each reported.
#include <string>
#include <vector>

#include "app/balance_plan.h"
#include "app/balance_table.h"

namespace spire {

class BalanceRunner {
 public:
  struct Failure {
    BalancePlay play;
    std::string reason;  // one line
  };

  // `executable` is the spiredash binary the children run.
  BalanceRunner(std::string executable, const BalancePlan& plan, int jobs);
  // Plays every play, sorting what finished into `results` (level, then seed) and what did not into
  // `failures`. False with a reason when the run itself cannot go on (no temporary folder, interrupted).
  bool Run(const std::vector<BalancePlay>& plays, std::vector<PlayResult>* results, std::vector<Failure>* failures,
           std::string* error);

 private:
  std::string _executable;
  BalancePlan _plan;
  int _jobs;
};

}  // namespace spire
