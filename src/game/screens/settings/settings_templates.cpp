/*
 * Builds the dialogs' node trees in code and hands their parts to the layer components through
 * handles. The settings, language and profile builders add their component first, so that handles
 * and click handlers have a target, while the rating dialog does without one. Texts and pictures
 * that depend on saved state start empty or provisional and are filled in by the layers later.
 * Some nodes are looked up by name afterwards, so names such as "gou", "languageBg" and
 * "HeadIcon_3" have to match what the layers search for or parse.
 */
#include "game/screens/settings/settings_templates.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "game/foundation/game_language.h"
#include "game/layers/kit/button_sound.h"
#include "game/layers/kit/kit.h"
#include "game/layers/ui_manager.h"
#include "game/screens/settings/language_choice.h"
#include "game/screens/settings/language_layer.h"
#include "game/screens/settings/language_select_com.h"
#include "game/screens/settings/set_layer.h"
#include "game/screens/settings/settings_art.h"
#include "game/screens/settings/user_head_layer.h"

namespace {

using engine::Node;
namespace art = settings_art::sprite;

// Sizes, canvas units.
constexpr float kInner = theme::kDialogWidth - 2 * theme::kDialogPadding;  // a dialog's body width
// Also the width that the caption column and the row heights are worked out from; the row of
// switches is this plus 44 for the captions.
constexpr float kSwitchSize = 128;
constexpr float kRowHeight = 88;
constexpr float kListHeight = 560;
constexpr float kAvatarCell = 92;
constexpr float kBigAvatar = 176;

// Stretches a node over its parent with an inset on each side. Fill(node, 32, 12, 96, 8) gives a
// size delta of (-128, -20) and a position of (-32, 2): the centre moves towards the side with the
// smaller inset. Negative insets make the node larger than its parent.
void Fill(Node& node, float left, float bottom, float right, float top) {
  node.SetAnchors({0, 0}, {1, 1});
  node.SetPivot({0.5f, 0.5f});
  node.SetSizeDelta({-(left + right), -(bottom + top)});
  node.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

// An image of the settings' art that takes touches: most are pressed.
engine::UiImage& Picture(Node& node, std::string_view sprite, kit::Fit fit = kit::Fit::Whole) {
  engine::UiImage& image = kit::Picture(node, settings_art::Sprite(sprite), fit);
  // Decorations laid over a button or toggle set this back to false at the call, so that the press
  // reaches the control beneath them.
  image.raycastTarget = true;
  return image;
}

// A row laid out left to right, centred, as tall as `height`.
Node& Row(Node& parent, std::string name, float height, float spacing) {
  Node& row = kit::Box(parent, std::move(name), {kInner, height});
  kit::PreferSize(row, {kInner, height});
  auto& group = row.Add<engine::HorizontalLayoutGroup>();
  group.SetSpacing(spacing);
  group.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // With expansion off, children keep their own sizes and sit together in the middle. The three
  // switches take 3 * 150 + 2 * 20 = 490 units, and what is left of the row stays empty at both
  // ends.
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  return row;
}

// A bound button: the handler runs on a click, for as long as the layer lives.
template <class Layer, class Fn>
engine::Handle<engine::Button> Bind(engine::Handle<engine::Button> button, Layer& layer, Fn fn) {
  // The closure holds a plain reference to the layer, so the listener is registered under the
  // layer's Id and must not outlive it. The button is handed back so that a caller can go on using
  // it, as BuildSetLayer does for the retry node.
  button->onClick.AddListener(layer.Id(), [&layer, fn] { (layer.*fn)(); });
  return button;
}

// One switch: its picture is the button, its name under it.
engine::Handle<engine::UiImage> Switch(Node& parent, std::string name, std::string_view caption, SetLayer& layer,
                                       void (SetLayer::*handler)()) {
  // The column is 128 + 44 = 172 tall: the picture takes 128 from the top and the caption 40 from
  // the bottom, which leaves a gap of 4.
  Node& column = kit::Box(parent, name + "Switch", {150, kSwitchSize + 44});
  kit::PreferSize(column, {150, kSwitchSize + 44});
  Node& button = kit::Box(column, std::move(name), {kSwitchSize, kSwitchSize});
  button.SetAnchors({0.5f, 1}, {0.5f, 1});
  button.SetPivot({0.5f, 1});
  button.SetAnchoredPosition({0, 0});
  // A provisional picture for all three switches; SetLayer::RefreshSwitches puts in the right one,
  // on or off, from the records.
  engine::UiImage& picture = Picture(button, art::MusicOn);
  // No kit::ButtonSound is added, unlike on the list entries: the handlers play the click
  // themselves, and the sound switch has to do so after its flip.
  auto& press = button.Add<engine::Button>();
  press.targetGraphic = &picture;
  press.colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
  button.Add<engine::PressSquash>();
  press.onClick.AddListener(layer.Id(), [&layer, handler] { (layer.*handler)(); });
  auto label = kit::Label(column, "Caption", caption, {.size = theme::kSmallSize, .tone = kit::Tone::OnCream});
  Node& text = label->GetNode();
  text.SetAnchors({0, 0}, {1, 0});
  text.SetPivot({0.5f, 0});
  text.SetSizeDelta({0, 40});
  text.SetAnchoredPosition({0, 0});
  return &picture;
}

// A vertical scroll view of `size` whose content grows with a column of rows.
struct ScrollParts {
  // Both members refer to parts living in the node tree, so the struct serves while building and
  // is not meant to be kept.
  engine::ScrollRect& scroll;
  Node& content;
};
// Pass column as false to leave out the vertical group when the caller lays the content out
// itself, as the language dialog does with a grid; spacing is then unused.
ScrollParts ScrollColumn(Node& parent, std::string name, glm::vec2 size, float spacing, bool column = true) {
  Node& view = kit::Box(parent, std::move(name), size);
  kit::PreferSize(view, size);
  auto& scroll = view.Add<engine::ScrollRect>();
  scroll.horizontal = false;
  Node& viewport = kit::Box(view, "Viewport", size);
  kit::Stretch(viewport);
  viewport.Add<engine::UiImage>().SetColor({1, 1, 1, 0});  // takes presses between rows
  // Cuts off the rows that scroll past the viewport's edges.
  viewport.Add<engine::RectMask2D>();
  Node& content = viewport.AddChild("Content");
  // Anchored along the top edge with the pivot there too, the content keeps the viewport's width
  // and grows downwards as rows are added, so the first row stays at the top.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  if (column) {
    auto& rows = content.Add<engine::VerticalLayoutGroup>();
    rows.SetSpacing(spacing);
    rows.SetPadding({.top = 4, .bottom = 4});
    rows.SetChildAlignment(engine::TextAnchor::UpperCenter);
    rows.SetChildForceExpandWidth(false);
    rows.SetChildForceExpandHeight(false);
  }
  // Takes the height from the layout group. Ten language rows give 10 * 88 + 9 * 10 + 8 = 978
  // units, which in a view of 560 leaves 418 to scroll; three rows give 292 and fit whole.
  content.Add<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  scroll.viewport = &viewport;
  scroll.content = &content;
  // Stops the content at its ends instead of letting it be pulled past them.
  scroll.movementType = engine::ScrollRect::MovementType::Clamped;
  return {scroll, content};
}

// The entry template of the settings' language list, hidden.
LanguageItem& LanguageEntry(Node& parent, glm::vec2 size) {
  // An entry carries two faces over one slab: isOffFlag with the name on the cream row, and
  // isOnFlag with its own name label on the honey row. Switching between them is a matter of
  // activating one and hiding the other.
  Node& row = kit::Box(parent, "item", size);
  kit::PreferSize(row, size);
  auto& entry = row.Add<LanguageItem>();
  engine::UiImage& slab = Picture(row, art::RowOff, kit::Fit::Sliced);
  auto& toggle = row.Add<engine::Toggle>();
  toggle.targetGraphic = &slab;
  row.Add<engine::PressSquash>();
  row.Add<kit::ButtonSound>();
  entry.toggle = &toggle;

  Node& off = row.AddChild("isOffFlag");
  kit::Stretch(off);
  entry.languageName1 = kit::Label(
      off, "languageName1", {},
      {.size = theme::kBodySize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  // The wide right inset of 96 leaves room for the tick. The label in the other face gets the same
  // insets, so the name does not shift when the faces change.
  Fill(entry.languageName1->GetNode(), 32, 12, 96, 8);
  Node& on = row.AddChild("isOnFlag");
  kit::Stretch(on);
  // The slab below is the toggle's target graphic; this picture covers it and has to let presses
  // through.
  Picture(on, art::RowOn, kit::Fit::Sliced).raycastTarget = false;
  entry.languageName2 = kit::Label(on, "languageName2", {},
                                   {.size = theme::kBodySize, .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  Fill(entry.languageName2->GetNode(), 32, 12, 96, 8);
  on.SetActive(false);
  entry.isOnFlag = &on;
  entry.isOffFlag = &off;

  // SetLayer::RefreshLanguage finds the mark by this name and skips an entry without one, so after
  // a rename no tick would show.
  Node& mark = kit::Box(row, "gou", {56, 56});
  mark.SetAnchors({1, 0.5f}, {1, 0.5f});
  mark.SetAnchoredPosition({-48, theme::kLipLift});
  Picture(mark, art::Check).raycastTarget = false;
  mark.SetActive(false);
  // Hidden, the template takes no place in the column, though it remains a child of the content
  // and is met by loops over the children.
  row.SetActive(false);
  return entry;
}

// The language panel of the settings: the current language (a press opens
// the language dialog), then the list with its arrows.
void LanguagePanel(Node& root, SetLayer& layer) {
  Node& panelRoot = root.AddChild("languagePanel");
  // SetLayer::OnClickOK searches the panel for "languageBg" to shrink this card; if the name did
  // not match, it would animate the hidden main card.
  auto dialog = kit::Dialog(panelRoot, "languageBg", {.title = "settings_language"});
  auto& list = panelRoot.Add<LanguageSelectCom>();
  // The close button is handed to LanguageSelectCom and gets no handler here.
  list.closeBtn = dialog.close;
  layer.languagePanel = &panelRoot;

  // The button's own press sound is off because OnClickLanguageBtn plays the click; with both, one
  // press would sound twice.
  auto header = kit::Button(dialog.body, "btn_curLanguage", {}, kit::Quiet,
                            {.width = kInner, .height = kRowHeight, .icon = art::Globe, .pressSound = false});
  Bind(header, layer, &SetLayer::OnClickLanguageBtn);
  // The label is created empty, and RefreshLanguage writes the current language into it.
  layer.curLanguage = header->GetNode().Find("Text")->Get<engine::Text>();

  Node& row = Row(dialog.body, "listRow", kListHeight, 12);
  // List, gap and arrows share the row exactly: (kInner - 88 - 12) + 12 + 88 = kInner. The entry
  // template below uses the same width as the view.
  ScrollParts scroll = ScrollColumn(row, "scrollView", {kInner - kRowHeight - 12, kListHeight}, 10);
  list.scrollView = &scroll.scroll;
  list.parentRoot = &scroll.content;
  // The same content node goes to LanguageSelectCom as the parent of the entries and to SetLayer,
  // which walks its children to tick the current one.
  layer.languageListTrans = &scroll.content;
  auto& group = scroll.content.Add<engine::ToggleGroup>();
  list.group = &group;
  list.item = &LanguageEntry(scroll.content, {kInner - kRowHeight - 12, kRowHeight});

  Node& arrows = kit::Box(row, "arrows", {kRowHeight, kListHeight});
  kit::PreferSize(arrows, {kRowHeight, kListHeight});
  // y is both anchor and pivot, so 1 pins an arrow's top edge to the top of the column and 0 its
  // bottom edge to the bottom, whatever the arrow's size.
  auto arrow = [&](std::string name, std::string_view sprite, float y) {
    auto parts = kit::IconButton(arrows, std::move(name), sprite, {.size = kRowHeight, .tile = kit::TileStyle::Violet});
    Node& node = parts.button->GetNode();
    node.SetAnchors({0.5f, y}, {0.5f, y});
    node.SetPivot({0.5f, y});
    return parts.button;
  };
  list.upBtn = arrow("upBtn", art::ArrowUp, 1);
  list.downBtn = arrow("downBtn", art::ArrowDown, 0);
  // Hidden until OnClickLanguge shows it. Whether it is active also tells OnClickOK which card to
  // animate.
  panelRoot.SetActive(false);
}

}  // namespace

void BuildSetLayer(Node& root) {
  auto& layer = root.Add<SetLayer>();
  auto dialog = kit::Dialog(root, "bg", {.title = "settings_title"});
  layer.mask = &dialog.mask;
  layer.mainPanel = &dialog.panel;
  // mainPanel and bg are one node: the card that is animated is also the one hidden behind the
  // language panel, which is why OnClickOK may have to choose another.
  layer.bg = &dialog.panel;
  // The close button plays "close" itself.
  kit::Unsounded(*dialog.close);
  Bind(dialog.close, layer, &SetLayer::OnClickOK);

  Node& switches = Row(dialog.body, "switches", kSwitchSize + 44, 20);
  layer.img_music = Switch(switches, "btn_music", "settings_music", layer, &SetLayer::OnClickMusic);
  layer.img_sound = Switch(switches, "btn_sound", "settings_sound", layer, &SetLayer::OnClickSound);
  layer.img_vibrate = Switch(switches, "btn_vibrate", "settings_vibrate", layer, &SetLayer::OnClickVibrate);

  auto language = kit::Button(dialog.body, "btn_language", {}, kit::Secondary,
                              {.width = kInner, .height = kRowHeight + 8, .icon = art::Globe, .pressSound = false});
  Bind(language, layer, &SetLayer::OnClickLanguge);
  // Empty for now; RefreshLanguage writes the language's own name here.
  layer.nowLanguageText = language->GetNode().Find("Text")->Get<engine::Text>();

  Node& links = Row(dialog.body, "links", kRowHeight, 12);
  // Three links and two gaps of 12 fill the body: 3 * (kInner - 24) / 3 + 24 = kInner.
  const kit::ButtonOptions link{.width = (kInner - 24) / 3, .height = kRowHeight, .textSize = theme::kSmallSize};
  kit::ButtonOptions silentLink = link;
  silentLink.pressSound = false;  // the rating dialog opens without a sound, as the language panel does
  Bind(kit::Button(links, "btn_review", "settings_rate", kit::Quiet, silentLink), layer, &SetLayer::OnClickReview);
  Bind(kit::Button(links, "btn_privacy", "settings_privacy", kit::Quiet, link), layer, &SetLayer::OnClickYinSi);
  Bind(kit::Button(links, "btn_terms", "settings_terms", kit::Quiet, link), layer, &SetLayer::OnClickFuWu);

  Node& level = Row(dialog.body, "levelButtons", theme::kSmallButtonHeight, 20);
  // Two halves and the gap of 20 make up kInner. The press sound is off because OnClickRetry and
  // OnClickMain play the click themselves.
  const kit::ButtonOptions half{.width = (kInner - 20) / 2, .height = theme::kSmallButtonHeight, .pressSound = false};
  auto retry =
      Bind(kit::Button(level, "btn_retry", "settings_retry", kit::Secondary, half), layer, &SetLayer::OnClickRetry);
  // The node is kept rather than the button, since Initialize hides retry on its own when the game
  // is over while the row with the way home stays.
  layer.retryButton = &retry->GetNode();
  Bind(kit::Button(level, "btn_main", "settings_main", kit::Danger, half), layer, &SetLayer::OnClickMain);
  layer.levelButtons = &level;

  // Left without text; Initialize writes "v" and the app version.
  layer.version =
      kit::Label(dialog.body, "version", {}, {.size = theme::kMinTextSize, .tone = kit::Tone::OnCream, .wrap = false});
  layer.version->SetColor(theme::Color(theme::kInk, 0.6f));
  // The dialog has no bottom buttons, so the actions area is switched off.
  dialog.actions.SetActive(false);

  LanguagePanel(root, layer);
}

void BuildLanguageLayer(Node& root) {
  auto& layer = root.Add<LanguageLayer>();
  auto dialog = kit::Dialog(root, "bg", {.title = "settings_language"});
  Bind(dialog.close, layer, &LanguageLayer::OnClickClose);
  kit::Unsounded(*dialog.close);

  // The drop-down: a sunken field showing the chosen language and an arrow.
  Node& field = kit::Box(dialog.body, "dropdown", {kInner, kRowHeight});
  kit::PreferSize(field, {kInner, kRowHeight});
  engine::UiImage& well = Picture(field, art::Field, kit::Fit::Sliced);
  auto& dropdown = field.Add<engine::Dropdown>();
  dropdown.targetGraphic = &well;
  dropdown.dimAlpha = theme::kDimAlpha;
  field.Add<engine::PressSquash>();
  field.Add<kit::ButtonSound>();
  auto caption = kit::Label(
      field, "Label", {},
      {.size = theme::kBodySize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  Fill(caption->GetNode(), 32, 10, 96, 6);
  dropdown.captionText = caption;
  Node& arrow = kit::Box(field, "Arrow", {48, 48});
  arrow.SetAnchors({1, 0.5f}, {1, 0.5f});
  arrow.SetAnchoredPosition({-48, 2});
  Picture(arrow, art::ArrowDown).raycastTarget = false;

  // Its list: a card under the field with a scrolling column of options.
  Node& list = kit::Box(field, "Template", {kInner, 640});
  // Anchored to the field's bottom edge with the pivot at its own top, the card hangs 8 units
  // below the field and extends downwards.
  list.SetAnchors({0.5f, 0}, {0.5f, 0});
  list.SetPivot({0.5f, 1});
  list.SetAnchoredPosition({0, -8});
  Picture(list, art::Field, kit::Fit::Sliced);
  // 24 units smaller than the card in both directions, so a rim of the card's art shows around the
  // options.
  ScrollParts options = ScrollColumn(list, "scrollView", {kInner - 24, 616}, 0);
  // The pattern for one option, which the drop-down repeats for its entries; DropdownItem tells it
  // where the toggle and the text are.
  Node& option = kit::Box(options.content, "Item", {kInner - 40, 80});
  kit::PreferSize(option, {kInner - 40, 80});
  auto& row = option.Add<engine::DropdownItem>();
  auto& rowImage = option.Add<engine::UiImage>();
  // Invisible, yet still the surface that takes the press and serves as the toggle's target
  // graphic.
  rowImage.SetColor({1, 1, 1, 0});
  auto& rowToggle = option.Add<engine::Toggle>();
  rowToggle.targetGraphic = &rowImage;
  row.toggle = &rowToggle;
  Node& check = kit::Box(option, "Check", {48, 48});
  check.SetAnchors({1, 0.5f}, {1, 0.5f});
  check.SetAnchoredPosition({-40, 0});
  engine::UiImage& tick = Picture(check, art::Check);
  tick.raycastTarget = false;
  // As the toggle's graphic, the tick shows while the option is the chosen one, with no listener
  // needed.
  rowToggle.graphic = &tick;
  row.text = kit::Label(
      option, "Text", {},
      {.size = theme::kBodySize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  Fill(row.text->GetNode(), 28, 4, 96, 4);
  // The card is a template and stays hidden; the drop-down opens its list from it.
  list.SetActive(false);
  dropdown.listTemplate = &list;
  std::vector<std::string> names;
  // Options are added in enum order, so an option's index equals the GameLanguage value: option 3
  // is the language with value 3. Value 0 gets an empty text but keeps its place, since leaving it
  // out would shift the rest by one.
  for (int i = 0; i < kGameLanguageCount; ++i) {
    const std::string code(GameLanguageName(static_cast<GameLanguage>(i)));
    names.push_back(i == 0 ? std::string() : LanguageOwnName(code));
  }
  dropdown.AddOptions(names);
  layer.dropdown = &dropdown;

  // The buttons, two a row, in the settings list's order.
  ScrollParts buttons = ScrollColumn(dialog.body, "list", {kInner, kListHeight}, 0, false);
  auto& grid = buttons.content.Add<engine::GridLayoutGroup>();
  // Two cells and the 16 between them span kInner, matching the fixed count of two columns.
  grid.SetCellSize({(kInner - 16) / 2, kRowHeight});
  grid.SetSpacing({16, 12});
  grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  grid.SetPadding({.top = 4, .bottom = 4});
  for (GameLanguage language : LanguageSelectCom::languageOrder) {
    // The code becomes the button's node name, while the visible text is the language's own name.
    const std::string code(GameLanguageName(language));
    auto button = kit::Button(buttons.content, code, {}, kit::Quiet,
                              {.width = (kInner - 16) / 2, .height = kRowHeight, .textSize = theme::kSmallSize + 2});
    // Written straight into the text, since the captions given to kit::Button elsewhere are keys
    // such as "settings_rate" and a language's own name is not one.
    button->GetNode().Find("Text")->Get<engine::Text>()->SetText(LanguageOwnName(code));
    Node& mark = kit::Box(button->GetNode(), "choiced", {44, 44});
    mark.SetAnchors({1, 1}, {1, 1});
    mark.SetAnchoredPosition({-10, -10});
    Picture(mark, art::Check).raycastTarget = false;
    // All ticks start hidden; the layer reaches the buttons through list_content.
    mark.SetActive(false);
  }
  layer.list_content = &buttons.content;
  dialog.actions.SetActive(false);
}

// The rating dialog of the settings is its template alone: a few stars, a
// line and buttons that only close it.
void BuildReviewLayer(Node& root) {
  auto dialog = kit::Dialog(root, "bg", {.title = "review_title"});
  // Five stars of 84 and four gaps of 8 take 452 units, centred in the row. They are plain
  // pictures and take no press.
  Node& stars = Row(dialog.body, "stars", 96, 8);
  for (int i = 0; i < 5; ++i) {
    Node& star = kit::Box(stars, "star" + std::to_string(i + 1), {84, 84});
    kit::PreferSize(star, {84, 84});
    Picture(star, art::Star).raycastTarget = false;
  }
  kit::Paragraph(dialog.body, "review_desc");
  // There is no layer component whose Id could own these listeners, so the closure holds a handle
  // to the root and looks it up at the click. Yes, no and the close button all end in the same
  // CloseLayer call.
  auto closes = [layer = engine::Handle<Node>(&root)](engine::Handle<engine::Button> button) {
    button->onClick.AddListener([layer] { UIManager::CloseLayer(layer.Get()); });
  };
  closes(kit::Button(dialog.actions, "yesBtn", "review_yes", kit::Primary, {.pressSound = false}));
  closes(kit::Button(dialog.actions, "noBtn", "review_no", kit::Quiet,
                     {.width = theme::kSmallButtonWidth, .height = theme::kSmallButtonHeight, .pressSound = false}));
  kit::Unsounded(*dialog.close);
  closes(dialog.close);
}

void BuildUserHeadLayer(Node& root) {
  auto& layer = root.Add<UserHeadLayer>();
  auto dialog = kit::Dialog(root, "bg", {.title = "profile_title"});
  // Nothing is bound in this builder: UserHeadLayer adds its listeners in OnEnable and removes
  // them in OnDisable, so it needs just the handles.
  layer.closeBtn = dialog.close;
  kit::Unsounded(*dialog.close);

  // The chosen avatar, big, in its slot.
  Node& big = kit::Box(dialog.body, "head", {kBigAvatar, kBigAvatar});
  kit::PreferSize(big, {kBigAvatar, kBigAvatar});
  Picture(big, art::AvatarSlot).raycastTarget = false;
  Node& headImg = kit::Box(big, "headImg", {0, 0});
  // Replaces the zero size given to the box. In the slot of 176 the insets leave 176 - 28 = 148
  // both ways, raised by (18 - 10) / 2 = 4.
  Fill(headImg, 14, 18, 14, 10);
  auto& head = headImg.Add<engine::UiImage>();
  head.SetPreserveAspect(true);
  head.raycastTarget = false;
  layer.headImg = &head;

  // The name: a sunken field and the save button beside it.
  Node& nameRow = Row(dialog.body, "nameRow", kRowHeight + 4, 12);
  // The save button is 92 wide and the gap 12, together 104, which is the kRowHeight + 16 taken
  // off here.
  Node& field = kit::Box(nameRow, "inputField", {kInner - kRowHeight - 16, kRowHeight + 4});
  kit::PreferSize(field, {kInner - kRowHeight - 16, kRowHeight + 4});
  engine::UiImage& well = Picture(field, art::Field, kit::Fit::Sliced);
  auto& input = field.Add<engine::InputField>();
  input.targetGraphic = &well;
  input.caretColor = theme::Color(theme::kInk);
  auto shown = kit::Label(
      field, "Text", {},
      {.size = theme::kBodySize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  Fill(shown->GetNode(), 28, 10, 24, 6);
  input.textComponent = shown;
  auto hint = kit::Label(
      field, "Placeholder", "profile_name_hint",
      {.size = theme::kBodySize, .tone = kit::Tone::OnCream, .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  hint->SetColor(theme::Color(theme::kInk, 0.45f));
  // The same insets as the typed text, so the hint stands exactly where the name will appear.
  Fill(hint->GetNode(), 28, 10, 24, 6);
  input.placeholder = hint;
  layer.inputField = &input;
  auto rename =
      kit::IconButton(nameRow, "renameBtn", art::Pencil, {.size = kRowHeight + 4, .tile = kit::TileStyle::Violet});
  layer.renameBtn = rename.button;

  // The avatars, five a row.
  Node& grid = kit::Box(dialog.body, "itemsParent", {kInner, 2 * kAvatarCell + 14});
  kit::PreferSize(grid, {kInner, 2 * kAvatarCell + 14});
  auto& cells = grid.Add<engine::GridLayoutGroup>();
  cells.SetCellSize({kAvatarCell, kAvatarCell});
  // What five cells of 92 leave of kInner is split over the four gaps, so the first and last
  // avatars touch the body's edges.
  cells.SetSpacing({(kInner - 5 * kAvatarCell) / 4, 14});
  cells.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  cells.SetConstraintCount(5);
  auto& group = grid.Add<engine::ToggleGroup>();
  for (int number = 1; number <= settings_art::kHeadIconCount; ++number) {
    // The number in the name is data: HeadIconItem::Awake reads it back, so "HeadIcon_7" shows and
    // saves avatar 7. Numbers start at 1 because 0 stands for no avatar there.
    Node& tile = kit::Box(grid, "HeadIcon_" + std::to_string(number), {kAvatarCell, kAvatarCell});
    auto& item = tile.Add<HeadIconItem>();
    engine::UiImage& slot = Picture(tile, art::AvatarSlot);
    auto& toggle = tile.Add<engine::Toggle>();
    toggle.targetGraphic = &slot;
    // The group keeps one avatar chosen at a time; picking another switches the former one off.
    toggle.SetGroup(&group);
    tile.Add<engine::PressSquash>();
    tile.Add<kit::ButtonSound>();
    item.toggle = &toggle;
    Node& icon = tile.AddChild("HeadIcon");
    // Leaves 76 by 76 of the 92 tile, raised by 3.
    Fill(icon, 8, 11, 8, 5);
    auto& face = icon.Add<engine::UiImage>();
    face.SetPreserveAspect(true);
    face.raycastTarget = false;
    Node& ring = tile.AddChild("IsSelect");
    // Negative insets carry the ring 6 units past the tile on every side, 104 by 104 in all.
    Fill(ring, -6, -6, -6, -6);
    Picture(ring, art::AvatarRing).raycastTarget = false;
    // The toggle shows and hides the ring itself; the tick below is switched by HeadIconItem's own
    // listener.
    toggle.graphic = ring.Get<engine::UiImage>();
    Node& tick = kit::Box(tile, "selectedFlag", {40, 40});
    tick.SetAnchors({1, 1}, {1, 1});
    tick.SetAnchoredPosition({-8, -8});
    Picture(tick, art::Check).raycastTarget = false;
    item.selectedFlag = &tick;
  }
  layer.itemsParent = &grid;

  layer.okBtn = kit::Button(dialog.actions, "okBtn", "profile_ok", kit::Primary);
}
