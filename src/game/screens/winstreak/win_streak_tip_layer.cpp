/*
 * Opens the popup, either with the layer manager's animation or page by page, and closes it once.
 * The tutorial flag and the close callback live in a service of the current context, so openers
 * can set them before an instance exists. Awake settles the flag and Start reads it to decide on
 * the reveal, so that order matters.
 */
#include "game/screens/winstreak/win_streak_tip_layer.h"

#include "engine/core/context.h"
#include "engine/motion/node_tweens.h"
#include "engine/scene/world.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"

namespace {

struct TipStatics {
  bool show_tutorial = false;
  std::function<void()> OnCloseCallBack;
};
TipStatics& Statics() { return engine::Context::Current().Service<TipStatics>(); }

void PlaySound(std::string_view name) {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound(name);
}

}  // namespace

bool& WinStreakTipLayer::show_tutorial() { return Statics().show_tutorial; }
std::function<void()>& WinStreakTipLayer::OnCloseCallBack() { return Statics().OnCloseCallBack; }

void WinStreakTipLayer::Awake() {
  if (!show_tutorial()) {
    // useTest forces the reveal on when no opener asked for it. The opening animation plays only
    // when neither did, so the two never run together.
    show_tutorial() = useTest;
    if (!useTest) LayerManager::LayerShowAni(GetNode().Find("Content/Scale"));
  }
  for (auto& handle : {closeBtn, closeCross})
    if (engine::Button* button = handle.Get()) button->onClick.AddListener(Id(), [this] { OnClickClose(); });
}

void WinStreakTipLayer::Start() {
  if (show_tutorial()) StartRoutine(CoReveal());
}

engine::Routine WinStreakTipLayer::CoReveal() {
  LayerManager::SetInteactionByEsy(false);
  // Remembers that input is off, so that OnDestroy can give it back if the popup goes away in the
  // middle of the reveal.
  inputHeld_ = true;
  for (auto& page : lst_tutorial_steps)
    if (page) page->SetActive(false);
  for (size_t i = 0; i < lst_tutorial_steps.size(); ++i) {
    if (engine::Node* page = lst_tutorial_steps[i].Get()) {
      page->SetActive(true);
      engine::KillTweensOf(*page);
      page->SetLocalScale(0.6f);
      engine::NewSequence()
          .Append(engine::Scale(*page, 1.06f, 0.16f).SetEase(engine::Ease::OutQuad))
          .Append(engine::Scale(*page, 1.0f, 0.08f))
          .SetLink(*page);
    }
    PlaySound("block_up");
    // A page without a time of its own waits 0.4 seconds. An empty handle still plays the sound
    // and takes its turn. Three pages at 0.45 hold input for about 1.35 seconds.
    co_await engine::WaitSeconds(i < lst_inteval_time.size() ? lst_inteval_time[i] : 0.4f);
  }
  LayerManager::SetInteactionByEsy(true);
  inputHeld_ = false;
}

void WinStreakTipLayer::OnClickClose() {
  if (closing_) return;
  closing_ = true;
  PlaySound("close");
  engine::Handle<engine::Node> self(&GetNode());
  LayerManager::LayerCloseAni(GetNode().Find("Content/Scale"), [self] {
    if (engine::Node* node = self.Get()) engine::TheWorld().Destroy(node);
    // Works on a copy, so the callback may clear or replace the static while it runs. It runs even
    // if the node has already gone.
    if (std::function<void()> callback = OnCloseCallBack()) callback();
  });
}

void WinStreakTipLayer::OnDestroy() {
  // During teardown there may be no current context left, and then input is left alone.
  if (inputHeld_ && engine::Context::HasCurrent()) LayerManager::SetInteactionByEsy(true);
}
