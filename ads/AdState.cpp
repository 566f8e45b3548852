/*
 * Gives the name of each AdState; a value outside the enum gives "Unknown".
 */
#include "ads/AdState.h"

namespace gobble {

const char* ToString(AdState state) {
  switch (state) {
    case AdState::LoadFailed:
      return "LoadFailed";
    case AdState::CloseEarly:
      return "CloseEarly";
    case AdState::PlayComplete:
      return "PlayComplete";
  }
  return "Unknown";
}

}  // namespace gobble
