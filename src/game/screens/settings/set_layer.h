// The settings dialog: the music, sound and vibration switches, the
// language (a panel with the list of languages, and the language dialog),
// the rating, privacy and terms links, the version and, during a level,
// retry and back to the main menu (each asks first, in the retry dialog).
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/layers/base_layer.h"

class SetLayer : public BaseLayer<SetLayer>, public IBackKeyHandler {
  ENGINE_COMPONENT(SetLayer)

 public:
  // Template references.
  engine::Handle<engine::Node> mask, mainPanel, languagePanel;
  engine::Handle<engine::Node> bg;  // the card the open and close animations scale
  engine::Handle<engine::Text> nowLanguageText, curLanguage, version;
  engine::Handle<engine::UiImage> img_music, img_sound, img_vibrate;
  // Children named by language codes, each with a check mark "gou".
  engine::Handle<engine::Node> languageListTrans;
  // Only in the game scene: there is nothing to retry or leave on the main
  // menu. Retry only while the level is being played: over the success
  // screen the level is won and settled, and only the way home is offered.
  engine::Handle<engine::Node> levelButtons, retryButton;

  // Each flips its record (1 on, anything else off) and shows its picture.
  // Music also sets the music's volume; the sound switch clicks only when
  // it goes on.
  void OnClickMusic();
  void OnClickSound();
  void OnClickVibrate();
  // Sound "close", the close animation of the card in view (the main one
  // or the language panel's), then the dialog goes.
  void OnClickOK();
  // Shows the language panel in place of the main one.
  void OnClickLanguge();
  // Opens the language dialog.
  void OnClickLanguageBtn();
  // Sets the language named `code`; the marks stay on the interface's.
  void OnClickLanguageType(std::string_view code);
  void OnClickReview();
  void OnClickYinSi();  // privacy policy, in the browser
  void OnClickFuWu();   // terms of service, in the browser
  // Close, then ask in the retry dialog: back to the main menu, or retry.
  void OnClickMain();
  void OnClickRetry();

  void OnBackKey() override { OnClickOK(); }
  void OnLanguageChanged() override;

  // The marks of the language list and the name shown: the interface's
  // language, English.
  void RefreshLanguage();

 protected:
  void Initialize() override;

 private:
  void RefreshSwitches();
  bool closing_ = false;
};
