#pragma once
// A child of the analytics component (a sink or the attribution holder). It starts with the
// component, once, and may be switched off before then (it is then never started and not
// collected).
namespace gobble {

class SdkChild {
 public:
  virtual ~SdkChild() = default;

  bool IsActive() const { return active; }
  void SetActive(bool on) { active = on; }
  bool IsStarted() const { return started; }
  void StartOnce() {
    if (started || !active) return;
    started = true;
    Start();
  }
  virtual void Shutdown() {}

 protected:
  virtual void Start() {}

 private:
  bool active = true;
  bool started = false;
};

}  // namespace gobble
