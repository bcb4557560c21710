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
// The home screen between levels (the level set up behind it): idle presses
// play at once. Smart opens the gun shop first, once a level, and there
// follows one rule, a press a frame, scoring a gun by damage / shootDuration
// (one bullet's damage a second, the table's own numbers):
//   1. of the guns it could take now, owned ones ("Use") and coin or egg
//      guns it can pay for, the highest scoring one that scores above the
//      gun in use: press its card's button (buy and equip, or equip);
//      again until none is left;
//   2. else, once a visit, of the video guns that score above the gun in
//      use, the one with the fewest videos left (ties: the higher score):
//      watch one video towards it (the third of three unlocks and equips);
//      a video that cannot be had ends the videos of that visit;
//   3. close the shop, then press play.
// Reward-only guns are never pressed. Each gun the shop unlocks for it is
// recorded (Purchases, the report's "purchases"), and the gun in use when it
// presses play (GunPlayed, the report's "gun").
//
// The first level's tutorial: both bots tap it as a player would, once its
// demonstration (the hand dragging the joystick) has run kTutorialTapAfter
// game seconds; a tap before the demonstration starts would not be taken.
// The smart bot switches its auto-aim off while the demonstration runs (the
// aid would hold the gun the hand is turning) and on again once it is gone.
// The wait is in game time so that the window, whose frames run at the
// speed of the clock, shows the hand at work for about as long before the
// tap, while the simulator spends only those few frames.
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

namespace game {
class GunInfo;
}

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

  // The game's scene, before its first frame: the bot plays it from launch on.
  void BeginGame(const game::LevelScene& scene);
  // A level has started: its answers are recorded from here.
  void BeginLevel();
  // The level is stuck: leave it for the home screen (pause, exit, confirm).
  void LeaveLevel() { isLeaving_ = true; }
  // Answers what is open: called before every frame.
  void BeforeFrame();

  // Game seconds the tutorial's demonstration runs before the bot taps it.
  static constexpr float kTutorialTapAfter = 2.0f;

  // Below this share of its hit points the smart bot takes Heal when offered.
  static constexpr float kHealBelowPercentHp = 0.5f;

  // The offer it takes from a roll (an index into `offers`, type names, 0 when
  // empty), with the train at percentHp of its hit points.
  std::size_t PickOffer(std::span<const std::string_view> offers, float percentHp = 1.0f) const;

  // A gun's worth to the smart bot in the shop: damage / shootDuration.
  static double GunScore(int damage, float shootDuration);
  // Videos the smart bot watches towards a gun in one shop visit.
  static constexpr int kVideosPerVisit = 1;

  // This level's answers.
  const std::vector<std::string>& AbilitiesTaken() const { return abilitiesTaken_; }
  // The station gifts taken this level (ability type names, in the order taken).
  const std::vector<std::string>& GiftsTaken() const { return giftsTaken_; }
  // The coins those gifts cost (the rest came by video).
  int GiftCoinsSpent() const { return giftCoinsSpent_; }
  int ChoicesTaken() const { return choicesTaken_; }
  int RevivalsAnswered() const { return revivalsAnswered_; }
  // Names of the guns the shop unlocked for it since the last call, in order.
  std::vector<std::string> TakePurchases();
  // The name of the gun in use when the level started (empty before).
  const std::string& GunPlayed() const { return gunPlayed_; }

 private:
  // What the smart bot's shop rule would press now: the gun to buy or
  // equip, else the video gun to watch towards (either may be null).
  struct ShopChoice {
    const game::GunInfo* take = nullptr;
    const game::GunInfo* watch = nullptr;
  };
  ShopChoice ChooseInShop() const;

  // Each true when it pressed a button.
  // Leaving a level as a player does: the pause button, Exit level, and the confirmation.
  bool AnswerLeave();
  // The smart bot, once a level runs: leave for the shop when it has a gun
  // to take, or a video to watch not yet watched for this level.
  void ConsiderShopVisit();
  bool AnswerHome();
  // Taps the tutorial once its demonstration has run kTutorialTapAfter (the
  // aid off meanwhile, see above).
  bool AnswerTutorial();
  bool AnswerShop();
  // Presses the action button of the card of `gunId`, scrolling its row into view first.
  bool PressCard(int gunId);
  // Notes a gun the shop has unlocked since the last press.
  void NoteUnlocks();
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
  std::vector<std::string> purchases_;
  std::string gunPlayed_;
  bool isShopVisited_ = false;
  bool isHomeShown_ = false;  // the home screen was up on the last frame
  bool isLeaving_ = false;    // leaving the level was asked for
  bool isShopVisitConsidered_ = false;  // this level start was weighed for a trip to the shop
  int lastShopVisitLevel_ = 0;          // the level the shop was last visited before
  int videosThisVisit_ = 0;
  bool isVideoRefused_ = false;
  int pressedGunId_ = 0;      // the gun of the last card pressed in the shop
  int videoCountBefore_ = 0;  // its video count before a video press
  int settleFrames_ = 0;      // frames to let the shop settle after a press
  bool isAidOffForTutorial_ = false;  // the smart bot's auto-aim is off for the tutorial
};

}  // namespace app
