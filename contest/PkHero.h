#pragma once
// What the two contest eaters share (entity type 10002): on show they take their PkHeroData,
// start at 0 contest kcal, show the contest body of their role under their "Model" child and,
// once it has loaded, set it up and put the whole tree on "UI3D" for a preview or "Default"
// otherwise. One bite: the arm animation starts, half-way through the food's base kcal are
// added to the contest total and reported through the data's callback, the body grows (and
// moves aside), and crumbs burst at the mouth. Contest bites never touch the kcal balance.
//
// Stop() lets a running bite finish and report; no new bite starts. Hidden, the tree goes back
// to "Default". A bite in flight when the eater is hidden ends quietly.
#include "contest/PkHeroData.h"
#include "platform/engine/Task.h"
#include "presentation/entity/Entity.h"

#include <cstdint>
#include <memory>

namespace gobble {

class PkHeroModel;

class PkHero : public Entity {
 public:
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;

  void Stop() { isStop = true; }
  bool IsStopped() const { return isStop; }
  bool IsCouldEat() const { return isCouldEat; }
  const std::shared_ptr<PkHeroData>& GetData() const { return data; }
  PkHeroModel* GetHeroModel() const;
  // One bite (not awaited by the callers).
  platform::Task<> PlayEat();

  // The food and role a contest uses: an id beyond the tables (a damaged save) falls back to
  // the first row with a Warning.
  static int32_t CheckedFoodId(int32_t foodId);
  static int32_t CheckedRoleId(int32_t roleId);

 protected:
  virtual int32_t PlayerId() const = 0;
  bool IsPlayer() const { return PlayerId() == PkHeroData::kPlayer; }
  // The side's own set-up at show, before the model is asked for.
  virtual void InitField() {}
  // The model has loaded and is set up.
  virtual void OnModelReady() {}
  // Half-way through a bite, once its kcal are reported.
  virtual void OnBitePaid() {}
  // The bite is over.
  virtual void OnEatEndCb() = 0;

  std::shared_ptr<PkHeroData> data;
  bool isCouldEat = true;
  bool isStop = false;

 private:
  static platform::Task<> ShowModelEntity(platform::ComponentHandle<PkHero> self);
  static platform::Task<> Bite(platform::ComponentHandle<PkHero> self,
                               std::shared_ptr<PkHeroData> data);
  void ShowBiteEffect();
};

}  // namespace gobble
