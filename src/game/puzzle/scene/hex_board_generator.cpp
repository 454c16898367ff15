/*
 * Builds the hex board from a preset and keeps an orthographic camera sized to it. Init runs the
 * chain in order: generation fills Board and _initialStacks, recentring moves the whole node, the
 * screen sizes are noted, and the camera is fitted. After that a repeating check compares the
 * current sizes with the noted ones and refits when they differ. BoardBounds feeds both the
 * centring and the fit. A listener on the level controller starts the closing tween sequence on
 * the same node.
 */
#include "game/puzzle/scene/hex_board_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/core/log.h"
#include "engine/graphics/renderer.h"
#include "engine/motion/node_tweens.h"
#include "engine/motion/tween_values.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/puzzle_tables.h"

namespace {

// A number as "0.###" writes it: at most `decimals` places, no trailing zeros.
std::string Trimmed(float value, int decimals) {
  std::string text = fmt::format("{:.{}f}", value, decimals);
  // Zeros are cut only behind a decimal point, so a whole number such as 100 keeps its own. With
  // three places 1.250 becomes "1.25" and 2.000 becomes "2", while -0.0004 is first rounded to
  // "-0.000", cut to "-0" and returned as "0".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

}  // namespace

void HexShapeBoardGenerator::Init() {
  GenerateFromPreset();
  Recentre();
  engine::Camera* cam = ResolveCamera(nullptr);
  // Noting the sizes here keeps the repeating check from refitting until one of them really
  // changes.
  CacheResolutionState(cam);
  if (autoFitCameraOnInit) FitOrthoCameraToBoard(nullptr);
}

void HexShapeBoardGenerator::GenerateFromPreset() {
  engine::Node& self = GetNode();
  engine::World& world = engine::TheWorld();
  // Walks backwards so that the index stays valid whether or not a destroyed child leaves the list
  // at once. Deactivating first keeps the old cell's renderers out of BoardBounds.
  for (size_t i = self.ChildCount(); i-- > 0;) {
    engine::Node* child = self.Child(i);
    child->SetActive(false);
    world.Destroy(child);
  }
  Board.clear();
  _initialStacks.Clear();

  // A loaded table stays in presetTable, so building again on this object repeats the same board
  // until the field is cleared, even if the current level has moved on.
  if (!presetTable) {
    const int level = PuzzleTables::CurrentLevelNumber();
    const LevelData* row = PuzzleTables::LevelRow(level);
    if (!row) {
      engine::LogError(fmt::format("HexShapeBoardGenerator: 关卡 {} 没有配置行，棋盘为空。", level));
      return;
    }
    presetTable = LoadBoardPreset(row->map);
    if (!presetTable) {
      engine::LogError(fmt::format("HexShapeBoardGenerator: 找不到棋盘配置 {}。", BoardPresetPath(row->map)));
      return;
    }
  }
  if (!blockBasePrefab) {
    engine::LogError("HexShapeBoardGenerator: blockBasePrefab is null.");
    return;
  }

  // hexDiameter is measured corner to corner, and the corners point along z: rows lie 1.5 radii
  // apart and neighbours in a row sqrt(3) radii, each plus the gap. With 0.85 and 0.05 the radius
  // is 0.425, _dz is 0.6875 and _dx about 0.786.
  _radius = hexDiameter / 2;
  _dz = gap + 1.5f * _radius;
  _dx = gap + 1.7320508f * _radius;

  std::map<int, std::vector<BlockBaseScript*>> columns;
  for (const CellPreset& preset : presetTable->cells) {
    if (!preset.IsPresent) continue;
    engine::Node* cellNode = blockBasePrefab->Instantiate(&self);
    if (!cellNode) {
      engine::LogError("HexShapeBoardGenerator: blockBasePrefab is null.");
      return;
    }
    // Odd rows shift half a step to the left, so column 2 sits at 2 * _dx in row 0 and at 1.5 *
    // _dx in row 1. Comparing with 0 also catches negative odd rows, whose remainder is -1.
    const float x = (preset.Row % 2 != 0) ? _dx * (float(preset.Col) - 0.5f) : _dx * float(preset.Col);
    // World coordinates, so the lattice does not depend on where an earlier Recentre left the
    // parent.
    cellNode->SetPosition({x, 0, -_dz * float(preset.Row)});
    cellNode->SetRotation(glm::quat(1, 0, 0, 0));
    auto* cell = cellNode->Get<BlockBaseScript>();
    if (!cell) cell = &cellNode->Add<BlockBaseScript>();
    cell->BoardCol = preset.Col;
    cell->BoardRow = preset.Row;
    std::vector<HeapStack> pile = preset.BuildStacks();
    // A cell without a starting pile gets no entry, so readers must take a missing key as empty.
    if (!pile.empty()) _initialStacks[CellKey(preset.Col, preset.Row)] = std::move(pile);
    columns[preset.Col].push_back(cell);
  }
  int colIndex = 0;
  // The map yields columns in ascending order, and colIndex counts only those that have cells:
  // preset columns 0 and 2 become Board[0] and Board[1], named with 1 and 2. Use BoardCol, not the
  // Board index, for the preset's column.
  for (auto& [col, cells] : columns) {
    ++colIndex;
    // Rows run towards negative z, so descending z puts the smallest row number first.
    std::stable_sort(cells.begin(), cells.end(), [](BlockBaseScript* a, BlockBaseScript* b) {
      return a->GetNode().Position().z > b->GetNode().Position().z;
    });
    std::vector<engine::Handle<BlockBaseScript>> list;
    for (size_t i = 0; i < cells.size(); ++i) {
      cells[i]->GetNode().SetName(fmt::format("Block_base_{0}_{1}", colIndex, i + 1));
      list.emplace_back(cells[i]);
    }
    Board.push_back(std::move(list));
  }
}

std::optional<engine::Bounds> HexShapeBoardGenerator::BoardBounds() const {
  std::optional<engine::Bounds> bounds;
  for (auto* renderer : GetNode().GetAllInChildren<engine::Renderer>(false)) {
    if (!renderer->IsActiveAndEnabled()) continue;
    if (auto b = renderer->WorldBounds()) {
      if (bounds) bounds->Encapsulate(*b);
      else bounds = b;
    }
  }
  if (bounds) return bounds;
  // With no usable renderer the box spans the child positions alone, without the width of the
  // hexes. A single child gives a box of zero size.
  const engine::Node& self = GetNode();
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    const glm::vec3 p = self.Child(i)->Position();
    if (bounds) bounds->Encapsulate(p);
    else bounds = engine::Bounds{p, glm::vec3(0)};
  }
  return bounds;
}

void HexShapeBoardGenerator::Recentre() {
  const std::optional<engine::Bounds> bounds = BoardBounds();
  if (!bounds) return;
  engine::Node& self = GetNode();
  // Moving the parent carries the cells along. Only x and z change, so the board keeps its height.
  self.SetPosition(self.Position() - glm::vec3(bounds->center.x, 0, bounds->center.z));
}

engine::Camera* HexShapeBoardGenerator::ResolveCamera(engine::Camera* cam) const {
  if (cam) return cam;
  if (engine::Camera* target = targetCamera.Get()) return target;
  return engine::Camera::Main();
}

float HexShapeBoardGenerator::GetCameraAspect(const engine::Camera* cam) {
  if (!cam) return 1;
  const engine::Rect px = cam->PixelRect();
  // A pixel rect of half a pixel or less counts as not sized yet and would make the ratio
  // meaningless, so the camera's own aspect is used then.
  if (px.width > 0.5f && px.height > 0.5f) return px.width / px.height;
  return cam->Aspect();
}

bool HexShapeBoardGenerator::FitOrthoCameraToBoard(engine::Camera* cam) {
  cam = ResolveCamera(cam);
  if (!cam) return false;
  if (!cam->orthographic) {
    if (logCameraFit) engine::LogWarning("[HexShapeBoardGenerator] targetCamera is not Orthographic.");
    return false;
  }
  const std::optional<engine::Bounds> bounds = BoardBounds();
  if (!bounds) return false;

  engine::Node& eye = cam->GetNode();
  const glm::mat4 toLocal = eye.WorldToLocal();
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the sign on each axis, so 0 to 7 visit every corner: 5 gives
    // +x, -y, +z. The corners are measured in camera space because a tilted camera sees a
    // different width and height than the world box has.
    const glm::vec3 corner =
        bounds->center + bounds->extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const glm::vec3 p = glm::vec3(toLocal * glm::vec4(corner, 1));
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // A padding factor below 1 counts as 1, so it cannot crop the board.
  const float pad = std::max(1.0f, cameraPadding);
  const float W = (maxX - minX) * pad, H = (maxY - minY) * pad;

  const engine::Rect px = cam->PixelRect();
  const float h = px.height;
  float top = 0, bottom = 0;
  if (useUiPixelPadding) {
    top = std::max(0.0f, uiTopPaddingPx);
    bottom = std::max(0.0f, uiBottomPaddingPx);
    // The paddings are given for the reference height: 210 at 1280 becomes 420 on a view 2560
    // pixels high.
    if (scaleUiPaddingWithResolution && uiPaddingReferenceHeight > 1) {
      top *= h / uiPaddingReferenceHeight;
      bottom *= h / uiPaddingReferenceHeight;
    }
  }
  const float effH = std::max(1.0f, h - top - bottom);
  const float aspect = std::max(0.0001f, GetCameraAspect(cam));
  // s is half the view's height in world units, and the tighter of the two directions decides.
  // With h 1280 and paddings 210 and 270, effH is 800; a padded board 8 high and 6 wide at aspect
  // 0.5625 needs 4 * 1280 / 800 = 6.4 for its height and 3 / 0.5625 = 5.33 for its width, so s is
  // 6.4.
  const float s = std::max(H / 2 * h / effH, W / 2 / aspect);

  glm::vec3 target = bounds->center;
  if (useBoardOffsetPx && h > 0.5f && std::abs(boardOffsetUpPx) > 0.01f)
    target += eye.Up() * (boardOffsetUpPx * 2 * s / h);
  const glm::vec3 forward = eye.Forward();
  // Taking out the part along the view direction slides the camera within its own plane, so its
  // depth along that direction stays as it was.
  glm::vec3 position = target - forward * glm::dot(target - eye.Position(), forward);
  if (h > 0.5f && useUiPixelPadding && (top > 0 || bottom > 0)) position += eye.Up() * ((bottom - top) / 2 * 2 * s / h);
  eye.SetPosition(position);
  cam->orthographicSize = s;

  if (logCameraFit) {
    const engine::Screen& screen = engine::TheScreen();
    engine::LogInfo(fmt::format(
        "[HexShapeBoardGenerator] Fit res={0}x{1} camAspect={2} boardAspect={3} orthoSize={4} pr={5}x{6} effH={7} "
        "top={8} bottom={9}",
        screen.width, screen.height, Trimmed(aspect, 3), Trimmed(W / std::max(H, 0.0001f), 3), Trimmed(s, 3),
        Trimmed(px.width, 1), Trimmed(px.height, 1), Trimmed(effH, 1), Trimmed(top, 1), Trimmed(bottom, 1)));
  }
  return true;
}

void HexShapeBoardGenerator::CacheResolutionState(engine::Camera* cam) {
  const engine::Screen& screen = engine::TheScreen();
  _lastScreenW = screen.width;
  _lastScreenH = screen.height;
  if (cam) {
    const engine::Rect px = cam->PixelRect();
    _lastCamAspect = GetCameraAspect(cam);
    _lastCamPixelW = px.width;
    _lastCamPixelH = px.height;
  } else {
    // Zeros differ from the sizes of a real camera, so the first check that finds one fits it.
    _lastCamAspect = _lastCamPixelW = _lastCamPixelH = 0;
  }
}

void HexShapeBoardGenerator::CheckResolutionAndRefit() {
  engine::Camera* cam = ResolveCamera(nullptr);
  if (!cam) return;
  const engine::Screen& screen = engine::TheScreen();
  const engine::Rect px = cam->PixelRect();
  // The tolerances keep float noise from causing a refit.
  const bool changed = screen.width != _lastScreenW || screen.height != _lastScreenH ||
                       std::abs(GetCameraAspect(cam) - _lastCamAspect) > 0.0001f ||
                       std::abs(px.width - _lastCamPixelW) > 0.5f || std::abs(px.height - _lastCamPixelH) > 0.5f;
  if (!changed) return;
  // Noted before the fit, so a fit that returns false is not tried again at each check.
  CacheResolutionState(cam);
  FitOrthoCameraToBoard(cam);
}

void HexShapeBoardGenerator::BindLevelSuccess() {
  GameManager* manager = GameManager::Exists() ? GameManager::Instance() : nullptr;
  if (!manager) return;
  // OnEnable and Start both bind, the second call covering a level controller that did not exist
  // at the first. Dropping the old subscription keeps one win from starting the effect twice.
  if (levelSuccessSubscription_) manager->OnLevelSuccess.RemoveListener(levelSuccessSubscription_);
  engine::Handle<HexShapeBoardGenerator> self(this);
  levelSuccessSubscription_ = manager->OnLevelSuccess.AddListener(Id(), [self] {
    if (HexShapeBoardGenerator* g = self.Get()) g->PlayLevelSuccessBoardFx();
  });
}

void HexShapeBoardGenerator::OnEnable() {
  BindLevelSuccess();
  if (autoFitOnResolutionChange)
    InvokeRepeating(resolutionCheckInterval, resolutionCheckInterval, [this] { CheckResolutionAndRefit(); });
}

void HexShapeBoardGenerator::Start() { BindLevelSuccess(); }

void HexShapeBoardGenerator::OnDisable() { CancelInvokes(); }

void HexShapeBoardGenerator::PlayLevelSuccessBoardFx() {
  // Two sequences running at once would add their turns together.
  _levelSuccessSequence.Kill();
  _levelSuccessSequence = engine::NewSequence();
  engine::Handle<engine::Node> self(&GetNode());
  // The tween delivers the total angle, while the node is turned by the difference since the last
  // call: 90 and then 93 turns it by 3 degrees. The value is shared so that it lives as long as
  // the callback.
  auto last = std::make_shared<float>(0.0f);
  engine::Tween spin = engine::TweenFromTo(0.0f, 360.0f, levelSuccessRotateDuration, [self, last](float value) {
                         engine::Node* node = self.Get();
                         if (!node) return;
                         const float delta = value - *last;
                         *last = value;
                         const glm::quat turn = glm::angleAxis(glm::radians(delta), glm::vec3(0, 1, 0));
                         // The board is centred on the world origin but its node usually is not,
                         // so the position must turn around the origin together with the rotation.
                         // Turning the rotation alone would swing the board off centre.
                         node->SetPosition(turn * node->Position());
                         node->SetRotation(turn * node->Rotation());
                       }).SetEase(engine::Ease::Linear);
  _levelSuccessSequence.Join(spin);
  // With 0.2 and 5 a pile starts every 0.04 s and shrinks for 0.2 s, so about five shrink at a
  // time; 60 piles are done after 59 * 0.04 + 0.2 = 2.56 s. The lower bound of 1 prevents a
  // division by zero.
  const float step = levelSuccessPileClearInterval / float(std::max(1, levelSuccessPileClearBatchSize));
  int i = 0;
  for (auto* cell : GetNode().GetAllInChildren<BlockBaseScript>(false)) {
    if (!cell->IsActiveAndEnabled()) continue;
    engine::Node& blocks = cell->EnsureBlocksRoot();
    // i grows only for active cells, so skipped ones leave no pause.
    _levelSuccessSequence.Insert(float(i++) * step, engine::Scale(blocks, 0.0f, 0.2f).SetEase(engine::Ease::Linear));
  }
  _levelSuccessSequence.SetLink(GetNode());
}
