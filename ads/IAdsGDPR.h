#pragma once
// The consent form of a provider; no flow of the game asks for it.
namespace gobble {

class IAdsGDPR {
 public:
  virtual ~IAdsGDPR() = default;
  virtual bool IsShowGdprButton() const = 0;
  virtual void ShowGdprForm() = 0;
};

}  // namespace gobble
