/*
 * Fills the settings dialog when it opens and answers its buttons afterwards. The switch handlers
 * share one path: flip the stored record, save it, then redraw all three pictures from the
 * records, so the pictures hold no state of their own. Language names and check marks are likewise
 * redrawn from LanguageManager by RefreshLanguage, which the language handlers and the change
 * callback both call. The dialog leaves in two ways: with an animation guarded by closing_, or at
 * once when the retry dialog takes its place.
 */
#include "game/screens/settings/set_layer.h"

#include <any>

#include "build_settings.h"
#include "game/foundation/language_manager.h"
#include "game/foundation/record_data_manager.h"
#include "game/layers/audio_script.h"
#include "game/layers/layer_manager.h"
#include "game/layers/ui_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/screens/flow/level_manager.h"
#include "game/screens/settings/language_choice.h"
#include "game/screens/settings/language_select_com.h"
#include "game/screens/settings/settings_art.h"
#include "game/services/device_util.h"

namespace {

using Keys = RecordDataManager::Keys;

RecordDataManager& Records() { return *RecordDataManager::Instance(); }

// 1 becomes 0, anything else 1; returns the new value.
int Flip(std::string_view key) {
  // Both a stored 0 and a stored 5 become 1, because an exact 1 is what counts as on; the next
  // press then gives 0.
  const int value = Records().GetInt(key, 1) == 1 ? 0 : 1;
  Records().SetInt(key, value);
  Records().Save();
  return value;
}

void ShowSwitch(engine::UiImage* image, bool on, std::string_view onSprite, std::string_view offSprite) {
  if (!image) return;
  image->SetSprite(settings_art::Sprite(on ? onSprite : offSprite));
  // Takes the size from the sprite just set, so it has to follow SetSprite.
  image->SetNativeSize();
}

void ClickSound() {
  if (AudioScript::Exists()) AudioScript::Instance()->playSound_btn();
}

}  // namespace

void SetLayer::Initialize() {
  RefreshSwitches();
  if (engine::Text* text = version.Get()) text->SetText("v" + std::string(BuildSettings::kAppVersion));
  LayerManager::LayerShowAni(bg.Get());
  if (engine::Node* panel = mainPanel.Get()) panel->SetActive(true);
  if (engine::Node* panel = languagePanel.Get()) panel->SetActive(false);
  // inLevel can be true only if GameManager exists, which lets the retry line below call its
  // Instance() without a check of its own.
  const bool inLevel =
      LevelManager::Exists() && LevelManager::Instance()->SceneType() == SceneType::Game && GameManager::Exists();
  if (engine::Node* buttons = levelButtons.Get()) buttons->SetActive(inLevel);
  if (engine::Node* retry = retryButton.Get()) retry->SetActive(inLevel && !GameManager::Instance()->IsGameOver());
  RefreshLanguage();
}

void SetLayer::RefreshSwitches() {
  ShowSwitch(img_music.Get(), Records().IsOpenMusic() == 1, settings_art::sprite::MusicOn,
             settings_art::sprite::MusicOff);
  ShowSwitch(img_sound.Get(), Records().IsOpenSound() == 1, settings_art::sprite::SoundOn,
             settings_art::sprite::SoundOff);
  ShowSwitch(img_vibrate.Get(), Records().IsOpenVibrate() == 1, settings_art::sprite::VibrateOn,
             settings_art::sprite::VibrateOff);
}

void SetLayer::OnClickMusic() {
  // The new value doubles as the volume below: switching off gives 0 and a volume of 0.0,
  // switching on gives 1 and 1.0.
  const int value = Flip(Keys::IsOpenMusic);
  ClickSound();
  RefreshSwitches();
  if (AudioScript::Exists())
    if (engine::AudioSource* music = AudioScript::Instance()->m_musicAudioSource.Get())
      music->SetVolume(static_cast<float>(value));
}

void SetLayer::OnClickSound() {
  Flip(Keys::IsOpenSound);
  ClickSound();  // after the flip: heard only when the sound comes on
  RefreshSwitches();
}

void SetLayer::OnClickVibrate() {
  ClickSound();
  Flip(Keys::IsOpenVibrate);
  RefreshSwitches();
}

void SetLayer::OnClickOK() {
  // A second press, or the back key during the animation, ends here, so the sound, the animation
  // and the removal start once.
  if (closing_) return;
  closing_ = true;
  if (AudioScript::Exists()) AudioScript::Instance()->playSound("close");
  // The callback runs when the animation is over, and the layer may be gone by then, so it holds a
  // handle and looks the layer up again instead of capturing this.
  engine::Handle<SetLayer> self(this);
  // From the language panel the main card is hidden: the card in view, the panel's, shrinks instead.
  engine::Node* card = bg.Get();
  if (engine::Node* panel = languagePanel.Get(); panel && panel->ActiveInHierarchy())
    if (engine::Node* languageCard = panel->Find("languageBg")) card = languageCard;
  LayerManager::LayerCloseAni(card, [self] {
    if (SetLayer* layer = self.Get()) layer->CloseWithDestory();
  });
}

void SetLayer::OnClickLanguge() {
  if (engine::Node* panel = languagePanel.Get()) panel->SetActive(true);
  if (engine::Node* panel = mainPanel.Get()) panel->SetActive(false);
  // The language panel is a kit::Dialog with a mask of its own, so the main dialog's mask is put
  // away.
  if (engine::Node* node = mask.Get()) node->SetActive(false);
  // The list is built as the panel shows; a press on an entry marks it here.
  if (engine::Node* list = languageListTrans.Get())
    for (size_t i = 0; i < list->ChildCount(); ++i)
      if (auto* item = list->Child(i)->Get<LanguageItem>(); item && item->toggle)
        item->toggle->onValueChanged.AddListener(Id(), [this, code = list->Child(i)->Name()](bool on) {
          // The listener also hears an entry being switched off; acting on that call would set the
          // language just left.
          if (on) OnClickLanguageType(code);
        });
  RefreshLanguage();
}

void SetLayer::OnClickLanguageBtn() {
  ClickSound();
  UIManager::Instance()->Show(Consts::Layer::LanguageLayer);
}

void SetLayer::OnClickLanguageType(std::string_view code) {
  LanguageManager::SetLanguage(code);
  RefreshLanguage();
}

void SetLayer::OnLanguageChanged() { RefreshLanguage(); }

void SetLayer::RefreshLanguage() {
  const std::string code = LanguageManager::GetLanguage();
  const std::string ownName = LanguageOwnName(code);
  if (engine::Text* text = nowLanguageText.Get()) text->SetText(ownName);
  // Stays false when no child is named by the current code, or when that child has no text;
  // curLanguage then falls back to the language's own name.
  bool named = false;
  if (engine::Node* list = languageListTrans.Get()) {
    for (size_t i = 0; i < list->ChildCount(); ++i) {
      engine::Node* child = list->Child(i);
      const bool current = child->Name() == code;
      if (engine::Node* mark = child->Find("gou")) mark->SetActive(current);
      if (current && curLanguage)
        if (auto* shown = child->GetInChildren<engine::Text>(true)) {
          curLanguage->SetText(shown->GetText());
          named = true;
        }
    }
  }
  if (!named && curLanguage) curLanguage->SetText(ownName);
}

void SetLayer::OnClickReview() { UIManager::Instance()->Show(Consts::Layer::ReviewLayer); }

void SetLayer::OnClickYinSi() { DeviceUtil::OpenWebPage(BuildSettings::kPrivacyPolicyUrl); }

void SetLayer::OnClickFuWu() { DeviceUtil::OpenWebPage(BuildSettings::kTermsOfServiceUrl); }

void SetLayer::OnClickMain() {
  ClickSound();
  CloseWithDestory();
  // Same layer as in OnClickRetry; the true passed along is what marks the way home. This dialog
  // has already been told to close, without its animation, and the call uses none of its members.
  UIManager::Instance()->Show<LayerComponent>(Consts::Layer::RetryConfirmLayer, std::any(true));
}

void SetLayer::OnClickRetry() {
  ClickSound();
  CloseWithDestory();
  UIManager::Instance()->Show(Consts::Layer::RetryConfirmLayer);
}
