// The simulator's player: answers whatever the level puts in front of it,
// through the objects a player's presses reach (the popup's buttons, the
// auto-aim toggle), never by writing game state.
//
//   smart  switches on the game's auto-aim aid (the gun turns to a live enemy
//          every frame), accepts the revival, takes every station gift it
//          can pay for (see below), and takes from each ability roll, once the reels have stopped:
//          Heal when the train is below half its hit points and a reel shows
//          it, else the reel whose ability ranks highest by Preference
//          (damage and fire rate, then more bullets, then the rest);
//   idle   never aims (the gun stays at its rest angle), takes the first
//          reel's ability, declines the revival and leaves every station
//          with the next-checkpoint button, taking no gift.
//
// The station gifts: once a card has grown, smart presses its button, once
// per card and opening: a card priced in coins is paid (the card shows coins
// only when there are enough), a card in its video form asks the ad
// stand-in, which fills (the gift is taken when the video ends) or refuses
// (the card stays; the bot does not ask again). Then it presses next
// checkpoint. It never touches the gun strip: between levels it equips the
// gun it wants, and a swap in the middle of a level has no better rule.
//
// An ability roll is answered like a player would: the bot waits until the
// popup shows and all three choose buttons are on (they come on when the
// last reel has stopped), then clicks the chosen reel's button and records
// the type name of the ability that reel stopped on (AbilitiesTaken, the
// report's "abilities", in order). It never uses claim-all.
//
// Neither bot draws random numbers: everything it does follows from what the
// scene shows, so a seed alone decides the run.
//
// The level's end is answered through its buttons too. The revival offer:
// smart presses revive once (and gives up with the close button if that
// video could not be had), idle presses close. A notice (no video) is
// acknowledged with its OK. The reward bar: smart claims a full bar's
// reward, idle leaves with continue. The win popup: smart waits for the
// arrow to swing into the best zone and presses the x-reward once (then
// "No thanks" if the video failed); idle takes "No thanks" (or, in the free
// first-win tutorial, the x-reward, the only way out). The lose popup: replay.
#pragma once

#include <array>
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

  // Below this share of its hit points the smart bot takes Heal when offered.
  static constexpr float kHealBelowPercentHp = 0.5f;

  // The offer it takes from a roll (an index into `offers`, type names, 0 when
  // empty), with the train at percentHp of its hit points.
  std::size_t PickOffer(std::span<const std::string_view> offers, float percentHp = 1.0f) const;

  // This level's answers.
  const std::vector<std::string>& AbilitiesTaken() const { return abilitiesTaken_; }
  // The station gifts taken this level (ability type names, in the order taken).
  const std::vector<std::string>& GiftsTaken() const { return giftsTaken_; }
  // The coins those gifts cost (the rest came by video).
  int GiftCoinsSpent() const { return giftCoinsSpent_; }
  int ChoicesTaken() const { return choicesTaken_; }
  int RevivalsAnswered() const { return revivalsAnswered_; }

 private:
  // Each true when it pressed a button.
  bool AnswerRevival();
  bool AnswerAbilityRoll();
  bool AnswerGifts();
  bool AnswerRewardBar();
  void AnswerLevelEnd();

  SimBotKind kind_;
  game::LevelScene scene_;
  std::vector<std::string> abilitiesTaken_;
  std::vector<std::string> giftsTaken_;
  int giftOpening_ = 0;
  int giftCoinsSpent_ = 0;  // the gift popup's opening the flags below are for
  std::array<bool, 2> giftPressed_{};
  std::array<bool, 2> giftRecorded_{};
  int choicesTaken_ = 0;
  int revivalsAnswered_ = 0;
  int answeredRoll_ = 0;  // the popup's opening count when the bot last chose
  bool isRevivalTried_ = false;     // this offer's revive button was pressed
  bool isMoreRewardTried_ = false;  // the win popup's x-reward was pressed
};

}  // namespace app
