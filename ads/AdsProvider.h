#pragma once
// A child of the ads component: inactive until the component's initialisation activates it,
// then updated every frame with the component. The provider interfaces (IAdsReward, ...) are
// found among the children by what each child implements.
namespace gobble {

class AdsProvider {
 public:
  virtual ~AdsProvider() = default;

  bool IsActive() const { return active; }
  // Activates once; OnActivate runs the first time.
  void Activate() {
    if (active) return;
    active = true;
    OnActivate();
  }
  virtual void Update(float elapsed, float realElapsed) {
    (void)elapsed;
    (void)realElapsed;
  }
  virtual void Shutdown() {}

 protected:
  virtual void OnActivate() {}

 private:
  bool active = false;
};

}  // namespace gobble
