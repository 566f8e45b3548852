#pragma once
// What the ads component needs of a banner provider.
namespace gobble {

class IAdsBanner {
 public:
  virtual ~IAdsBanner() = default;
  virtual void ShowBanner() = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace gobble
