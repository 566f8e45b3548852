#include "platform/uikit/UiSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/VirtualList.h"

namespace platform {
namespace {

template <class T>
void Collect(SceneManager& scenes, std::vector<T*>& out) {
  scenes.Persistent().GetComponents(out);
  for (size_t i = 0; i < scenes.SceneCount(); ++i)
    if (Scene* scene = scenes.SceneAt(i)) scene->GetComponents(out);
}

}  // namespace

UiSystem::UiSystem() : glyphs_(fonts_), renderer_(fonts_, glyphs_, sprites_, layout_) {
  output_.framebufferWidth = 720;
  output_.framebufferHeight = 1280;
  output_.view = {0, 0, 720, 1280};
}

void UiSystem::SetAssetReader(ReadFn read) {
  read_ = std::move(read);
  sprites_.SetReader(read_);
}

bool UiSystem::LoadDefaultFonts() {
  const FontLibrary::ReadFn read = read_;
  const bool latin = fonts_.AddFont(kLatinFont, read);
  fonts_.AddFallbackFont(kChineseFont, read);
  return latin;
}

bool UiSystem::Ready() {
  if (scenes_ != nullptr) return true;
  if (!warned_) {
    Log::Warning("UI: no scene manager was set; canvases are neither laid out nor drawn");
    warned_ = true;
  }
  return false;
}

void UiSystem::Relayout() {
  layout_.Build(*scenes_, output_.view);
  laidOut_ = true;
}

void UiSystem::ProcessInput(const TouchState& touches) {
  if (!Ready()) return;
  // Without a finger on the screen there is nothing to hit: the layout waits for Update.
  if (touches.Touches().empty()) return;
  Relayout();
  events_.Process(touches, layout_);
}

void UiSystem::ProcessPointer(const PointerSample& sample) {
  if (!Ready()) return;
  Relayout();
  events_.Process(sample, layout_);
}

void UiSystem::MoveFocus(InputField* field) {
  InputField* old = focused_.Get();
  if (old == field) return;
  if (old != nullptr) old->SetFocused(false);
  focused_ = ComponentHandle<InputField>(field);
  if (field != nullptr) field->SetFocused(true);
  if (textInput_ != nullptr) textInput_->SetActive(field != nullptr);
}

void UiSystem::Update(float /*elapsed*/, float realElapsed) {
  if (!Ready()) return;
  std::vector<VirtualList*> lists;
  Collect(*scenes_, lists);
  std::vector<ScrollRect*> scrolls;
  Collect(*scenes_, scrolls);
  // The frame's layout is made by the drawing pass, after tasks and tweens have moved things,
  // and the renderer draws from that one. Update lays out first only where this frame's sizes
  // are needed now: when live lists or scroll areas will tick, or when nothing was laid out
  // since the last Update (the first frame, or a run that skips drawing), so every LastRect
  // stays at most one frame old.
  bool live = false;
  for (VirtualList* l : lists) live = live || l->IsActiveAndEnabled();
  for (ScrollRect* s : scrolls) live = live || s->IsActiveAndEnabled();
  if (live || !laidOut_) Relayout();
  laidOut_ = false;

  std::vector<InputField*> fields;
  Collect(*scenes_, fields);
  InputField* wants = nullptr;
  for (InputField* f : fields)
    if (f->IsActiveAndEnabled() && f->WantsFocus()) wants = f;
  InputField* current = focused_.Get();
  if (current != nullptr && (!current->IsActiveAndEnabled() || !current->IsFocused())) {
    // The field lost its focus on its own (submit, disabled).
    focused_.Reset();
    if (textInput_ != nullptr) textInput_->SetActive(false);
    current = nullptr;
  }
  if (wants != nullptr) {
    MoveFocus(wants);
  } else if (current != nullptr && events_.HadPress()) {
    // A press anywhere but on the field (or inside it) ends the edit.
    GameObject* hit = events_.LastPressHit().Get();
    if (hit == nullptr || !(hit == current->Owner() || hit->IsDescendantOf(*current->Owner())))
      MoveFocus(nullptr);
  }
  events_.ClearFramePresses();
  if (InputField* f = focused_.Get(); f != nullptr && textInput_ != nullptr) {
    typed_.clear();
    textInput_->Drain(typed_);
    for (const TextInputEvent& e : typed_) {
      if (!focused_.IsValid()) break;
      switch (e.kind) {
        case TextInputEvent::Kind::Text:
          f->Insert(e.text);
          break;
        case TextInputEvent::Kind::Backspace:
          f->Backspace();
          break;
        case TextInputEvent::Kind::Submit:
          MoveFocus(nullptr);
          break;
      }
    }
  }
  for (InputField* f : fields)
    if (f->IsActiveAndEnabled()) f->Tick(realElapsed);

  // Lists place their cells first, so scroll bounds see the content's real length; after the
  // scroll areas moved, the lists fill what scrolled in, before anyone raycasts or draws. The
  // layout is made again only when a list changed its cells or length, or a scroll area moved
  // its content while there are lists; otherwise the one above stands (a list at rest, or
  // dragged within the cells it shows, costs no more layouts than a screen without lists).
  auto tickLists = [&](bool moved) {
    for (VirtualList* l : lists)
      if (l->IsActiveAndEnabled() && l->Tick()) moved = true;
    if (moved) Relayout();
  };
  tickLists(false);
  bool scrolled = false;
  for (ScrollRect* s : scrolls)
    if (s->IsActiveAndEnabled() && s->Tick(realElapsed)) scrolled = true;
  tickLists(scrolled && !lists.empty());
}

void UiSystem::Prepare() {
  if (!Ready()) return;
  renderer_.Prepare(*scenes_, output_);
  laidOut_ = true;  // the renderer laid out into layout_
  prepared_ = true;
}

void UiSystem::Draw(IRenderer& renderer) {
  if (!prepared_) Prepare();
  if (!prepared_) return;
  renderer_.Submit(renderer);
  prepared_ = false;
}

bool UiSystem::IsPointerOverUi(glm::vec2 viewPoint) const {
  const glm::vec2 origin(static_cast<float>(layout_.View().x),
                         static_cast<float>(layout_.View().y));
  return layout_.Raycast(origin + viewPoint) != nullptr;
}

}  // namespace platform
