// The simulator's player: answers whatever the level puts in front of it,
// through the objects a player's presses reach (popup operations, the
// auto-aim toggle), never by writing game state.
//
//   smart  switches on the game's auto-aim aid (the gun turns to a live enemy
//          every frame), takes every ability choice as it lands (by the
//          order of Preference once a roll shows abilities), accepts the
//          revival and leaves every station interlude;
//   idle   never aims (the gun stays at its rest angle), takes the first
//          offer, declines the revival and leaves every interlude.
//
// Neither bot draws random numbers: everything it does follows from what the
// scene shows, so a seed alone decides the run.
//
// The ability popup does not show named abilities yet: its one offer is
// taken with Choose, and no name is recorded. Once a roll shows abilities,
// the popup's offers go through PickOffer and the name taken is recorded in
// AbilitiesTaken (the report's "abilities").
//
// The revival popup is not built yet either: the screen manager counts its
// openings. The bot answers each new opening with the calls the popup's two
// buttons make (a watched video: RevivalSuccess and the revival events; the
// close button: time back to 1 and the lose form of the level-end popup);
// once the popup exists the bot presses those buttons instead.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelScene.h"

namespace app {

enum class SimBotKind { Smart, Idle };

class SimBot {
 public:
  // "smart" or "idle".
  static std::optional<SimBotKind> KindFromName(std::string_view name);
  // How much the smart bot wants an ability (higher first): damage and fire
  // rate, then more bullets, then the rest; unknown names last.
  static int Preference(std::string_view abilityName);

  explicit SimBot(SimBotKind kind) : kind_(kind) {}

  SimBotKind Kind() const { return kind_; }

  // A fresh level scene, before its first frame.
  void BeginLevel(const game::LevelScene& scene);
  // Answers what is open: called before every frame.
  void BeforeFrame();

  // The offer it takes from a roll (an index into `offers`, 0 when empty).
  std::size_t PickOffer(std::span<const std::string_view> offers) const;

  // This level's answers.
  const std::vector<std::string>& AbilitiesTaken() const { return abilitiesTaken_; }
  int ChoicesTaken() const { return choicesTaken_; }
  int RevivalsAnswered() const { return revivalsAnswered_; }

 private:
  void AnswerRevival();

  SimBotKind kind_;
  game::LevelScene scene_;
  std::vector<std::string> abilitiesTaken_;
  int choicesTaken_ = 0;
  int revivalsAnswered_ = 0;
  int answeredRoll_ = 0;  // the popup's opening count when the bot last chose
};

}  // namespace app
