#pragma once
// Registers what the contest's and results' object trees name: the contest body component, the
// two eater logics and the five forms (matching, contest, countdown, success, failure).
namespace platform {
class ComponentFactory;
}

namespace gobble {

void RegisterContestComponents(platform::ComponentFactory& factory);

}  // namespace gobble
