#include "pacing/PopUpComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/SettingsStore.h"

namespace gobble {

void PopUpComponent::Start() {
  GameEntry::DataNode()->SetData(Constant::DataNode::IsOpenPopUp, false);
}

void PopUpComponent::SavePopUpCount() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::PopUpCount, popUpCount);
  setting->Save();
}

}  // namespace gobble
