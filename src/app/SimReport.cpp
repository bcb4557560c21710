/*
 * Turns the recorded level results into a JSON report and into one-line progress text. Durations
 * in seconds are rounded to whole microseconds or milliseconds on the way in, held and added up as
 * integers, and divided back to seconds only when the JSON is built. Level results are expected to
 * carry milliseconds already, which ToMilliseconds produces with the same rounding.
 */
#include "app/SimReport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>

#include "game/util/RoundHalfEven.h"

namespace app {

namespace {

// Whole units of `seconds * perSecond`, rounded half to even. The game's
// rounding helper works in int, so the value is split into whole seconds
// and the rounded fraction.
std::int64_t ToUnits(double seconds, int perSecond) {
  if (!(seconds == seconds) || seconds <= 0.0) {
    // NaN is the one value unequal to itself. It would slip past the <= 0 test and make the
    // integer cast below undefined, so it counts as 0, as negative times do.
    return 0;
  }
  constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  const double whole = seconds < kLimit ? static_cast<double>(static_cast<std::int64_t>(seconds)) : kLimit;
  // With 12.3456 s at 1000 per second, whole is 12 and the rest rounds from about 345.6 to 346,
  // giving 12346. The product is 64-bit, so long times do not overflow an int.
  return static_cast<std::int64_t>(whole) * perSecond + game::RoundHalfEven((seconds - whole) * perSecond);
}

double FromUnits(std::int64_t units, int perSecond) { return static_cast<double>(units) / perSecond; }

}  // namespace

// A step of 1/60 s is kept as 16667 and reported as 0.016667; anything finer than a microsecond is
// lost.
SimReport::SimReport(std::uint64_t seed, double dt) : seed_(seed), dtMicroseconds_(ToUnits(dt, 1000000)) {}

void SimReport::SetWallSeconds(double seconds) { wallMilliseconds_ = ToMilliseconds(seconds); }

std::int64_t SimReport::ToMilliseconds(double seconds) { return ToUnits(seconds, 1000); }

std::string_view SimReport::OutcomeName(SimOutcome outcome) {
  switch (outcome) {
    case SimOutcome::Win:
      return "win";
    case SimOutcome::Lose:
      return "lose";
    case SimOutcome::Timeout:
      return "timeout";
  }
  // Reached when the value matches no case, so the function still returns a name.
  return "timeout";
}

// The ordered JSON type keeps insertion order, so keys are printed in the order written here.
std::string SimReport::ToJson() const {
  using Json = nlohmann::ordered_json;
  Json levels = Json::array();
  int wins = 0;
  int losses = 0;
  int timeouts = 0;
  std::int64_t simMilliseconds = 0;
  for (const SimLevelResult& l : levels_) {
    Json abilities = Json::array();
    for (const std::string& name : l.abilities) {
      abilities.push_back(name);
    }
    Json crew = Json::array();
    for (const std::string& name : l.crew) {
      crew.push_back(name);
    }
    // A braced list becomes an object only while each entry is a pair starting with a string; one
    // entry of another shape turns the whole list into an array.
    levels.push_back(Json{{"level", l.level},
                          {"result", OutcomeName(l.result)},
                          {"simSeconds", FromUnits(l.simMilliseconds, 1000)},
                          {"frames", l.frames},
                          {"kills", l.kills},
                          {"bossKills", l.bossKills},
                          {"bossesLeft", l.bossesLeft},
                          {"coinsEarned", l.coinsEarned},
                          {"eggs", l.eggs},
                          {"trainLevel", l.trainLevel},
                          {"abilities", std::move(abilities)},
                          {"gifts", l.gifts},
                          {"revived", l.revived},
                          {"checkpoints", l.checkpoints},
                          {"waves", l.waves},
                          {"turns", l.turns},
                          {"crew", std::move(crew)},
                          {"mineCartTurns", l.mineCartTurns},
                          {"coinsPaid", l.coinsPaid},
                          {"eggsPaid", l.eggsPaid},
                          {"rewardsGranted", l.rewardsGranted},
                          {"adsShown", l.adsShown}});
    wins += l.result == SimOutcome::Win ? 1 : 0;
    losses += l.result == SimOutcome::Lose ? 1 : 0;
    timeouts += l.result == SimOutcome::Timeout ? 1 : 0;
    // Integer milliseconds add without drift: 1500 and 2250 give 3750, printed as 3.75.
    simMilliseconds += l.simMilliseconds;
  }
  const Json report{{"seed", seed_},
                    {"dt", FromUnits(dtMicroseconds_, 1000000)},
                    {"levels", std::move(levels)},
                    {"totals",
                     {{"wins", wins},
                      {"losses", losses},
                      {"timeouts", timeouts},
                      {"simSeconds", FromUnits(simMilliseconds, 1000)},
                      {"storeCoins", storeCoins_},
                      {"wallSeconds", FromUnits(wallMilliseconds_, 1000)}}}};
  // dump throws on strings that are not valid UTF-8, so ability and crew names must be.
  return report.dump(2) + "\n";
}

std::string SimReport::ProgressLine(const SimLevelResult& level) {
  // Tenths of a second, from the whole milliseconds.
  const std::int64_t tenths = game::RoundHalfEven(static_cast<double>(level.simMilliseconds) / 100.0);
  char seconds[32];
  // 12346 ms makes 123 tenths, printed as 12.3. The remainder is a single digit, so it needs no
  // padding.
  std::snprintf(seconds, sizeof seconds, "%lld.%lld", static_cast<long long>(tenths / 10),
                static_cast<long long>(tenths % 10));
  // The boss part appears only when a boss was killed or left. The train's hit points are shown
  // here but not written to the JSON.
  return "level " + std::to_string(level.level) + ": " + std::string(OutcomeName(level.result)) + " in " + seconds +
         " s, " + std::to_string(level.kills) + (level.kills == 1 ? " kill" : " kills") +
         (level.bossKills + level.bossesLeft > 0
              ? ", bosses " + std::to_string(level.bossKills) + " killed / " + std::to_string(level.bossesLeft) + " left"
              : std::string()) +
         ", train level " +
         std::to_string(level.trainLevel) + ", train at " + std::to_string(level.trainHpPercent) + " %";
}

}  // namespace app
