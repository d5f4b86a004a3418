/*
 * Turns the program's arguments into a CommandLine and runs the command they name. RunCommandLine
 * calls ParseCommandLine, which wraps ParseArguments; that picks the command from the leading
 * words, then looks up each option in the Options table and lets its handler check the value and
 * store it. Rules that span several options are checked after the loop, when the set of options
 * given is complete. The result is copied out only on success, so handlers may write to it before
 * their checks are done.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string_view>

#include "app/balance_command.h"
#include "app/prefs_command.h"
#include "app/sim_loop.h"
#include "app/window_loop.h"
#include "foundation/ab_cohort.h"
#include "platform/core/outside_text.h"

namespace spire {

namespace {
// The status for bad arguments that UsageText promises; keep the two in step.
constexpr int kBadArguments = 2;

// Whole means that the entire text must be used up, not that the number is an integer: --seconds
// parses a double with it. "12px" stops at the p and is refused, as are an empty text, a leading
// space or plus sign, and a value too large for T.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// `out` may already be overwritten when the range check fails, so callers must not use it after a
// false.
bool ParseCount(std::string_view text, int min, int max, int& out) {
  return ParseWhole(text, out) && out >= min && out <= max;
}

// "A-B" (or "A" alone) with first <= last <= max.
template <class T>
bool ParseRange(std::string_view text, T max, T& first, T& last) {
  // Splits at the first dash, so a leading minus leaves an empty first number and is refused. "5"
  // gives 5 to 5, "3-7" gives 3 to 7, and "5-" fails on its empty second half.
  size_t dash = text.find('-');
  if (!ParseWhole(text.substr(0, dash), first)) return false;
  last = first;
  if (dash != std::string_view::npos && !ParseWhole(text.substr(dash + 1), last)) return false;
  return first <= last && last <= max;
}

using Handler = std::function<bool(const std::string& value, CommandLine& cl, std::string& error)>;
// One row of the option table: the commands that accept the name, whether the next argument is its
// value, and the handler that checks and stores it. An option without a value gets an empty
// string. On false the handler leaves a reason that reads on from the option's name, such as
// "needs a folder".
struct Option {
  std::string_view name;
  std::set<Command> commands;
  bool takesValue;
  Handler handle;
};

// Returns false so that a check can set its reason and leave in one statement.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// Handlers for the common option shapes.
Handler Text(std::string CommandLine::*field, const char* what) {
  // Captures a pointer to member, not an object, so one handler in the static table serves
  // whichever CommandLine is being parsed.
  return [field, what](const std::string& v, CommandLine& cl, std::string& e) {
    if (v.empty()) return Fail(e, std::string("needs ") + what);
    cl.*field = v;
    return true;
  };
}

// The assignment yields true, which doubles as the handler's success result.
Handler Flag(bool CommandLine::*field) {
  return [field](const std::string&, CommandLine& cl, std::string&) { return cl.*field = true; };
}

// Field is a template parameter because some targets are a plain int and others an optional<int>,
// where an unset value means the option was not given.
template <class Field>
Handler Count(Field CommandLine::*field, int min, int max, const char* what) {
  return [=](const std::string& v, CommandLine& cl, std::string& e) {
    int n;
    if (!ParseCount(v, min, max, n)) return Fail(e, std::string("needs ") + what + ", not '" + v + "'");
    cl.*field = n;
    return true;
  };
}

// The table is built on the first call and lives until the program ends, so pointers to its rows
// and views of their names stay valid. A name may have several rows as long as their command sets
// do not overlap: --levels is a count for sim and a range for balance.
const std::vector<Option>& Options() {
  using enum Command;
  constexpr int kMax = 100'000'000;
  static const std::vector<Option> options = {
      {"--data-dir", {Play, Sim, Prefs}, true, Text(&CommandLine::dataDir, "a folder")},
      {"--seed", {Play, Sim}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         uint64_t seed;
         // Parsing into an unsigned type refuses a minus sign, so "-1" does not wrap round to a
         // huge seed.
         if (!ParseWhole(v, seed)) return Fail(e, "needs a whole number from 0 up, not '" + v + "'");
         cl.seed = seed;
         return true;
       }},
      {"--cohorts", {Play, Sim, Balance}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         // Walks the list comma by comma and returns at the piece that has none after it. Control
         // is refused along with unknown names, since only experiments can be asked for.
         size_t start = 0;
         while (true) {
           size_t comma = v.find(',', start);
           std::string name = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
           auto cohort = ParseABCohort(name);
           if (!cohort || *cohort == ABCohort::Control)
             return Fail(e, "needs experiment names separated by commas; '" + name + "' is none");
           cl.cohorts.push_back(ToString(*cohort));  // the record's own spelling of the name
           if (comma == std::string::npos) return true;
           start = comma + 1;
         }
       }},
      {"--window", {Play}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         // Both halves must be complete numbers, so "540x960" gives 540 and 960, while "540x960x2"
         // fails because the second half is "960x2".
         size_t x = v.find('x');
         if (x == std::string::npos || !ParseCount(std::string_view(v).substr(0, x), 1, 16384, cl.windowWidth) ||
             !ParseCount(std::string_view(v).substr(x + 1), 1, 16384, cl.windowHeight))
           return Fail(e, "needs WIDTHxHEIGHT in pixels, like 540x960, not '" + v + "'");
         return true;
       }},
      {"--fullscreen", {Play}, false, Flag(&CommandLine::fullscreen)},
      {"--screenshot-dir", {Play}, true, Text(&CommandLine::screenshotDir, "a folder")},
      {"--screenshot-every", {Play}, true,
       Count(&CommandLine::screenshotEvery, 1, kMax, "a number of frames from 1 up")},
      {"--now", {Sim}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         cl.now = engine::Clock::ParseIsoUtc(v);
         using engine::Clock;
         if (!cl.now)
           return Fail(e, "needs a UTC time from " + Clock::FormatIsoUtc(Clock::Earliest()) + " to " +
                              Clock::FormatIsoUtc(Clock::Latest()) + ", like 2024-05-01T12:00:00Z, not '" + v + "'");
         return true;
       }},
      {"--fps", {Sim}, true, Count(&CommandLine::fps, 1, 1000, "a whole number from 1 to 1000")},
      {"--frames", {Sim}, true, Count(&CommandLine::frames, 1, kMax, "a whole number from 1 up")},
      {"--seconds", {Sim}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         double s;
         // The parser also accepts words such as "inf" and "nan", which are refused here; a NaN
         // would slip through both comparisons that follow.
         if (!ParseWhole(v, s) || !std::isfinite(s) || s <= 0.0 || s > 1e6)
           return Fail(e, "needs a positive number of seconds, not '" + v + "'");
         cl.seconds = s;
         return true;
       }},
      {"--levels", {Sim}, true, Count(&CommandLine::levels, 1, 100'000, "a whole number from 1 up")},
      {"--autoplay", {Play, Sim}, false, Flag(&CommandLine::autoplay)},
      {"--script", {Sim}, true, Text(&CommandLine::scriptPath, "a file")},
      {"--record", {Play}, true, Text(&CommandLine::recordPath, "a file")},
      {"--replay", {Sim}, true, Text(&CommandLine::replayPath, "a file")},
      {"--trace", {Play, Sim}, true, Text(&CommandLine::tracePath, "a file")},
      {"--report", {Sim}, true, Text(&CommandLine::reportPath, "a file")},
      {"--scene", {Sim}, true, Count(&CommandLine::scene, 0, 1000, "a build index from 0 up")},
      {"--levels", {Balance}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         // Both ends are included, so 0-29 is thirty levels. ParseRange bounds only the last
         // level; the first is covered because it may not exceed the last.
         if (!ParseRange<int>(v, 9999, cl.levelsFirst, cl.levelsLast))
           return Fail(e, "needs zero-based levels FIRST-LAST, like 0-29, not '" + v + "'");
         return true;
       }},
      {"--seeds", {Balance}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         // A seed may be any 64-bit value, so the size of the range is left to the check in
         // ParseArguments, where the levels are known too.
         if (!ParseRange<uint64_t>(v, UINT64_MAX, cl.seedsFirst, cl.seedsLast))
           return Fail(e, "needs seeds FIRST-LAST, like 301-330, not '" + v + "'");
         return true;
       }},
      {"--jobs", {Balance}, true, Count(&CommandLine::jobs, 1, 4096, "a number of processes from 1 to 4096")},
      {"--player", {Balance}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         if (v != "autoplay" && v != "hold" && v != "taps") return Fail(e, "needs autoplay, hold or taps, not '" + v + "'");
         cl.player = v;
         return true;
       }},
      {"--shard", {Balance}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         size_t slash = v.find('/');
         std::string_view text(v);
         // Shards count from 1: 2/8 is the second of eight, while 0/8 and 9/8 are refused.
         if (slash == std::string::npos || !ParseCount(text.substr(0, slash), 1, 1'000'000, cl.shard) ||
             !ParseCount(text.substr(slash + 1), 1, 1'000'000, cl.shardCount) || cl.shard > cl.shardCount)
           return Fail(e, "needs K/N with 1 <= K <= N, like 2/8, not '" + v + "'");
         return true;
       }},
      {"--out", {Balance, BalanceMerge}, true, Text(&CommandLine::outDir, "a folder")},
  };
  return options;
}

// Words for error messages. Help and Version have none because ParseArguments returns for them
// before it looks at an option.
const char* CommandName(Command c) {
  switch (c) {
    case Command::Play: return "play";
    case Command::Sim: return "sim";
    case Command::Balance: return "balance";
    case Command::BalanceMerge: return "balance merge";
    case Command::Prefs: return "prefs";
    default: return "";
  }
}

// `prefs` operands: the action word and its fixed number of operands, taken verbatim.
bool ParsePrefsAction(const std::vector<std::string>& args, size_t& i, CommandLine& cl, std::string& error) {
  // On entry `i` is at the action word and on success it is left on the last operand consumed, so
  // the caller's ++i moves on to the next argument. Operands are taken whatever they look like,
  // which lets a value begin with dashes.
  const std::string& action = args[i];
  auto operands = [&](size_t n) {
    // The last operand sits at i + n and must lie inside the list: for `prefs get KEY`, i is 1 and
    // n is 1, so index 2 of 3 arguments passes.
    if (i + n >= args.size()) return Fail(error, "prefs " + action + " needs " + std::to_string(n) + " operand(s)");
    return true;
  };
  if (action == "list") {
    cl.prefsAction = PrefsAction::List;
  } else if (action == "get" || action == "delete") {
    if (!operands(1)) return false;
    cl.prefsAction = action == "get" ? PrefsAction::Get : PrefsAction::Delete;
    cl.prefsKey = args[++i];
  } else if (action == "set") {
    if (!operands(3)) return false;
    cl.prefsAction = PrefsAction::Set;
    cl.prefsKey = args[++i];
    cl.prefsType = args[++i];
    cl.prefsValue = args[++i];
    if (cl.prefsType != "int" && cl.prefsType != "float" && cl.prefsType != "string")
      return Fail(error, "prefs set needs the type int, float or string, not '" + cl.prefsType + "'");
  } else {
    return Fail(error, "unknown prefs action '" + action + "' (list, get, set or delete)");
  }
  if (cl.prefsAction != PrefsAction::List && cl.prefsKey.empty()) return Fail(error, "prefs needs a non-empty KEY");
  return true;
}
}  // namespace

// Written by hand, not derived from the table: a change to Options(), to a default in CommandLine
// or to an exit status needs its words changed here as well.
const char* UsageText() {
  return "usage:\n"
         "  spiredash [play] [--data-dir D] [--seed N] [--cohorts A,B] [--window WxH] [--fullscreen]\n"
         "                   [--screenshot-dir D [--screenshot-every N]] [--autoplay] [--trace FILE]\n"
         "                   [--record FILE]\n"
         "  spiredash sim    [--data-dir D] [--seed N] [--cohorts A,B] [--now ISO-UTC] [--fps N]\n"
         "                   [--frames N | --seconds S | --levels N] [--autoplay] [--script FILE | --replay FILE]\n"
         "                   [--trace FILE] [--report FILE] [--scene INDEX]\n"
         "  spiredash balance --levels A-B --seeds A-B [--cohorts A,B] [--player autoplay|hold|taps]\n"
         "                   [--jobs N] [--shard K/N] --out DIR\n"
         "  spiredash balance merge DIR... --out DIR\n"
         "  spiredash prefs  list | get KEY | set KEY int|float|string VALUE | delete KEY   [--data-dir D]\n"
         "  spiredash --help | --version\n"
         "\n"
         "sim runs headless at a fixed frame time of 1/fps s (default 60) for 600 frames unless --frames,\n"
         "--seconds or --levels says otherwise. The data folder defaults to $XDG_DATA_HOME/spiredash or\n"
         "~/.local/share/spiredash. balance plays every level of A-B with every seed of A-B, each from a fresh\n"
         "data folder, in N processes at once (default one per core), and writes balance.csv, balance.json and\n"
         "balance.svg into DIR; merge combines the DIRs of the shards of one run.\n"
         "Exit status: 0 normal end, 1 run failure, 2 bad arguments.\n";
}

namespace {
// Works on a local CommandLine and assigns `*out` only at the successful ends, so a failed parse
// leaves the caller's object untouched.
bool ParseArguments(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
  CommandLine cl;
  size_t i = 0;
  // These two count only as the first and sole argument; after a command word they are looked up
  // as options and refused as unknown.
  if (!args.empty() && (args[0] == "--help" || args[0] == "--version")) {
    if (args.size() > 1) return Fail(*error, args[0] + " takes no other arguments");
    cl.command = args[0] == "--help" ? Command::Help : Command::Version;
    *out = cl;
    return true;
  }
  // Without a command word `i` stays 0 and the command stays Play, so `spiredash --fullscreen`
  // starts the game with its first argument read as an option.
  if (!args.empty() && (args[0] == "play" || args[0] == "sim" || args[0] == "prefs")) {
    cl.command = args[0] == "play" ? Command::Play : args[0] == "sim" ? Command::Sim : Command::Prefs;
    i = 1;
  } else if (!args.empty() && args[0] == "balance") {
    // "merge" is recognised only directly after "balance"; further along it would be an unexpected
    // argument.
    const bool merge = args.size() > 1 && args[1] == "merge";
    cl.command = merge ? Command::BalanceMerge : Command::Balance;
    i = merge ? 2 : 1;
  }
  // Holds the names given so far, both to refuse repeats and to let the checks after the loop tell
  // a given option from a default value.
  std::set<std::string_view> seen;
  bool prefsActionSeen = false;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      // Only the first bare word is the action, and options may stand before or after it. A second
      // bare word falls through to the error below.
      if (cl.command == Command::Prefs && !prefsActionSeen) {
        prefsActionSeen = true;
        if (!ParsePrefsAction(args, i, cl, *error)) return false;
        continue;
      }
      if (cl.command == Command::BalanceMerge) {
        cl.mergeDirs.push_back(arg);
        continue;
      }
      return Fail(*error, "unexpected argument '" + arg + "'");
    }
    // One name may mean different things to different commands (--levels): this command's meaning wins.
    const Option* option = nullptr;
    // The first row with the name is kept until a row that takes this command replaces it. For
    // `balance --levels` the sim row is found first and the balance row then wins; for `play
    // --levels` the sim row remains, so the message can say the option belongs elsewhere instead
    // of calling it unknown.
    for (const Option& o : Options())
      if (o.name == arg && (!option || o.commands.contains(cl.command))) option = &o;
    if (!option) return Fail(*error, "unknown option " + arg);
    if (!option->commands.contains(cl.command))
      return Fail(*error, arg + " is not an option of " + CommandName(cl.command));
    if (!seen.insert(option->name).second) return Fail(*error, arg + " is given twice");
    std::string value;
    if (option->takesValue) {
      if (i + 1 >= args.size()) return Fail(*error, arg + " needs a value");
      // The next argument is the value even if it looks like an option: `--seed --autoplay` hands
      // "--autoplay" to the seed handler, which refuses it.
      value = args[++i];
    }
    if (!option->handle(value, cl, *error)) {
      *error = arg + " " + *error;  // handlers say what the option needs
      return false;
    }
  }
  if (cl.command == Command::Prefs && !prefsActionSeen)
    return Fail(*error, "prefs needs an action: list, get, set or delete");
  if (cl.command == Command::Balance)
    for (const char* needed : {"--levels", "--seeds", "--out"})
      if (!seen.contains(needed)) return Fail(*error, std::string("balance needs ") + needed);
  // Plays are counted in 64 bits and listed in memory: a run beyond this is a typing mistake.
  constexpr uint64_t kMaxBalancePlays = 10'000'000;
  // The difference is tested first because adding 1 to it for seeds 0 to 18446744073709551615
  // would wrap to 0 and pass as no plays at all. Past that test there are at most 10 million seeds
  // and 10000 levels, so the product fits in 64 bits. Levels 0-29 with seeds 301-330 make 30 * 30
  // = 900 plays.
  if (cl.command == Command::Balance && (cl.seedsLast - cl.seedsFirst >= kMaxBalancePlays ||
                                         (cl.seedsLast - cl.seedsFirst + 1) * (cl.levelsLast - cl.levelsFirst + 1) >
                                             kMaxBalancePlays))
    return Fail(*error, "balance --levels and --seeds ask for more than 10000000 plays");
  if (cl.command == Command::BalanceMerge) {
    if (cl.mergeDirs.empty()) return Fail(*error, "balance merge needs the folders of the shards to merge");
    if (!seen.contains("--out")) return Fail(*error, "balance merge needs --out");
  }
  if (seen.contains("--screenshot-every") && !seen.contains("--screenshot-dir"))
    return Fail(*error, "--screenshot-every needs --screenshot-dir");
  // Each of these ends a sim run by itself. For balance --levels is the range and counts as one,
  // which never trips the check because balance takes neither of the others.
  int bounds = seen.contains("--frames") + seen.contains("--seconds") + seen.contains("--levels");
  if (bounds > 1) return Fail(*error, "give only one of --frames, --seconds and --levels");
  // A replay brings its own start, frames and input.
  for (const char* own : {"--seed", "--cohorts", "--now", "--fps", "--frames", "--seconds", "--levels", "--autoplay",
                          "--script", "--scene"})
    if (seen.contains("--replay") && seen.contains(own))
      return Fail(*error, std::string("--replay plays the recorded run as it was; drop ") + own);
  *out = cl;
  return true;
}
}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
  if (ParseArguments(args, out, error)) return true;
  *error = engine::OneLine(*error);  // reasons quote the arguments, which may hold newlines
  return false;
}

// Skips argv[0], the program's name. Parse errors go to stderr, while the help and version text
// goes to stdout as the requested output.
int RunCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(args, &cl, &error)) {
    std::fprintf(stderr, "spiredash: %s (see spiredash --help)\n", error.c_str());
    return kBadArguments;
  }
  switch (cl.command) {
    case Command::Help: std::fputs(UsageText(), stdout); return 0;
    case Command::Version: std::printf("spiredash %s\n", SPIRE_VERSION); return 0;
    case Command::Prefs: return RunPrefsCommand(cl);
    case Command::Sim: return RunSim(cl);
    case Command::Balance: return RunBalance(cl);
    case Command::BalanceMerge: return RunBalanceMerge(cl);
    case Command::Play: return RunPlay(cl);
  }
  return kBadArguments;
}

}  // namespace spire
