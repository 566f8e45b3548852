#pragma once
// A headless player that checks the game's pacing: it plays a GameSession as a patient player
// would and notes how far it got, minute by minute.
//
// What it does, at most once every kTapFrames frames (about three times a second):
// - a full-screen ad: closes it as soon as the close control shows;
// - a pop-up: takes the plain sale of the sale pop-up, sells from the full-kcal pop-up, says
//   "no thanks" to every ad offer (it never watches an ad it can decline);
// - the main HUD with the hero full: presses the sell button;
// - the main HUD with coins enough for the cheapest useful purchase (the next food, or a level
//   of earning, capacity or eating speed, the last only while it still shortens a tapped
//   bite): buys it; with too few coins it saves up for it;
// - otherwise: taps the middle of the eating area through the session's scripted fingers.
// Buttons are pressed as the QA driver's click presses them, found by the handler they are
// bound to. The upgrade levels are bought as the upgrade form's coin buttons buy them (price
// taken, then the track raised), straight on the hero's component. On a fresh start it presses
// the creation form's start button; when the level scene shows the hero and no creation form
// comes, it starts the player as that button does (the boy, created, the HUD opened).
//
// Play time is the frames the bot has run, 1/60 s each, ads included, as a player lives it. A
// sample is taken at the start, after every minute of play, at every food unlock and at the
// end.
#include "app/lib/GameSession.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gobble {

struct PacingSample {
  double minute = 0.0;
  int32_t foods = 0;  // foods unlocked
  int64_t coins = 0;
  int64_t kcal = 0;
  int32_t lvEatSecond = 0;
  int32_t lvEarning = 0;
  int32_t lvOfflineIncome = 0;
  int32_t lvMaxKcal = 0;
};

// What the bot did, for its summary line.
struct PacingTally {
  int64_t taps = 0;
  int64_t sales = 0;  // sell and claim buttons pressed
  int64_t foodsBought = 0;
  int64_t levelsBought = 0;
  int64_t offersDeclined = 0;
  int64_t adsClosed = 0;
};

class PacingBot {
 public:
  static constexpr int kTapFrames = 20;
  static constexpr int64_t kSampleFrames = 3600;
  // Turns the hero may stand without a HUD or a creation form before the bot starts the player.
  static constexpr int kCreateTurns = 6;
  static constexpr std::string_view kCsvHeader =
      "minute,foods,coins,kcal,lvEatSecond,lvEarning,lvOfflineIncome,lvMaxKcal";

  // The session must be booted and outlive the bot.
  explicit PacingBot(GameSession& session) : session_(session) {}

  // Plays `frames` more frames.
  void Play(int64_t frames);
  static int64_t FramesFor(double hours);

  const std::vector<PacingSample>& Samples() const { return samples_; }
  const PacingTally& Tally() const { return tally_; }
  int64_t FramesPlayed() const { return frame_; }
  // The first minute at which `foods` foods were unlocked, or a negative number when never.
  double MinuteOfFoods(int32_t foods) const;

  // kCsvHeader, then one line per sample; minutes with three decimals.
  static std::string ToCsv(const std::vector<PacingSample>& samples);

 private:
  // One press or tap; false when the bot only waits this turn.
  bool Turn();
  // Answers an ad or a pop-up; `waiting` when one holds play, `hudOpen` when the HUD shows.
  bool HandleOpenForms(bool& waiting, bool& hudOpen);
  bool CreatePlayer();
  bool Press(const std::string& path);
  bool BuyCheapest();
  bool BuyLevel(int32_t track);
  bool IsEatSecondUseful() const;
  void TakeSample();
  void FollowFoods();

  GameSession& session_;
  std::vector<PacingSample> samples_;
  PacingTally tally_;
  int64_t frame_ = 0;
  int32_t lastFoods_ = -1;
  int heroWithoutHud_ = 0;
  bool creationFormOpen_ = false;
};

}  // namespace gobble
