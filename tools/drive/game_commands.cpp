// Commands that need the level controller: waiting for a move to end, a tap
// on a cell, and the level's members of `state`.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "commands.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/board_raycast.h"
#include "host_commands.h"
#include "session.h"

namespace drive {

namespace {

// Game time, not real time: it is turned into a number of frames, 3600 at 1/60 s each. The failure
// message and the help text spell out the 60, so they change with it.
constexpr double kSettleLimitSeconds = 60;

// Asks Exists first, and gives null when there is no controller, which the callers treat as no
// level.
GameManager* Controller() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }

// There is no default case, so a compiler can warn when an enumerator is added; the empty text
// covers values outside the enum.
std::string_view BoosterName(BoosterType type) {
  switch (type) {
    case BoosterType::None: return "None";
    case BoosterType::Hammer: return "Hammer";
    case BoosterType::Bomb: return "Bomb";
    case BoosterType::LightBall: return "LightBall";
  }
  return "";
}

Reply Settle(Session& session, std::string_view args) {
  if (!Words(args).empty()) return Fail("settle takes nothing");
  const auto limit = std::llround(kSettleLimitSeconds / session.FrameSeconds());
  int64_t frames = 0;
  // The controller is looked up again after every frame because a frame may remove it, for example
  // when the level unloads; none left counts as settled. An idle controller answers at once with 0
  // seconds.
  for (GameManager* manager = Controller(); manager && manager->IsBusy(); manager = Controller()) {
    // Tested before the next frame runs, so at most limit frames pass, and a move that ends on the
    // last of them still succeeds.
    if (frames == limit) return Fail("the level controller is still busy after 60 s");
    session.RunFrames(1);
    ++frames;
  }
  Reply reply = Ok();
  reply["seconds"] = static_cast<double>(frames) * session.FrameSeconds();
  return reply;
}

Reply Cell(Session& session, std::string_view args) {
  const auto words = Words(args);
  const auto col = words.size() == 2 ? Number(words[0]) : std::nullopt;
  const auto row = words.size() == 2 ? Number(words[1]) : std::nullopt;
  // Number gives a double, so whole numbers are checked by value: "2.0" passes and "2.5" fails.
  if (!col || !row || *col != std::floor(*col) || *row != std::floor(*row))
    return Fail("cell takes COL ROW, whole numbers");
  GameManager* manager = Controller();
  if (!manager) return Fail("there is no level");
  // The command takes the column first, TryGetCell the row first; the swap here is intended.
  BlockBaseScript* cell = manager->TryGetCell(static_cast<int>(*row), static_cast<int>(*col));
  if (!cell) return Fail("the board has no cell " + CellKey(static_cast<int>(*col), static_cast<int>(*row)).ToString());
  // The camera and the hit mask come from the board's own raycast object, so visibility is judged
  // with the settings it holds.
  auto* raycast = session.Runner().Context().Service<engine::World>().FindObjectOfType<BoardRaycast>();
  const engine::Camera* camera = raycast ? raycast->cam.Get() : nullptr;
  if (!camera) return Fail("the board has no camera");
  // The point is already in the coordinates that pointer input takes, so unlike touch it doesn't
  // go through ScreenPoint. A cell with no visible point is a failure, not a tap somewhere near
  // it.
  const auto at = VisiblePointOfCell(*cell, *camera, raycast->hitMask);
  if (!at) return Fail("no point of cell " + cell->GetNode().Name() + " is visible");
  engine::Input& input = session.Runner().Input();
  input.QueuePointerDown(*at);
  session.RunFrames(1);
  input.QueuePointerUp(*at);
  session.RunFrames(1);
  // Where the finger went, so that a real window's input can go there too.
  const glm::dvec2 tapped = session.PixelPoint(*at);
  Reply reply = Ok();
  reply["at"] = {tapped.x, tapped.y};
  return reply;
}

Reply State(Session& session, std::string_view args) {
  if (!Words(args).empty()) return Fail("state takes nothing");
  Reply reply = BaseState(session);
  GameManager* manager = Controller();
  // Outside a level the answer has just the base members, so the presence of "level" tells a
  // caller whether there is a board.
  if (!manager) return reply;
  const GameDataManager& data = manager->Data();
  reply["level"] = data.CurrentLevel;
  reply["moves"] = data.RemainingMoves;
  reply["busy"] = manager->IsBusy();
  reply["over"] = manager->IsGameOver();
  // The booster is given by name, while the piece colours below are given as the enum's numbers.
  reply["armed"] = BoosterName(manager->ArmedBooster());
  reply["goals"] = Reply::array();
  for (const auto& [type, target] : data.GoalTargets())
    reply["goals"].push_back(Reply{{"type", type}, {"target", target}, {"progress", data.GetGoalProgress(type)}});
  reply["cells"] = Reply::array();
  // One entry for each pile that ReadPiles returns, with the pieces in the order it gives them.
  for (const auto& [key, pile] : manager->ReadPiles()) {
    Reply pieces = Reply::array();
    for (const PieceState& piece : pile) pieces.push_back(static_cast<int>(piece.color));
    reply["cells"].push_back(Reply{{"col", key.Col}, {"row", key.Row}, {"pile", std::move(pieces)}});
  }
  return reply;
}

}  // namespace

// Called from MakeCommands once the driver's commands are in the table, so `state` here replaces
// the plain one and keeps its place in the help. The host commands are added last and could in
// turn replace any command before them.
void AddGameCommands(Commands& commands) {
  commands.Add({"settle", "settle", "runs frames until the level controller is not busy (60 s at most)", Settle});
  commands.Add({"cell", "cell COL ROW",
                "taps a visible point of that cell's pile, or of the cell when empty; `at` is that point", Cell});
  commands.Add({"state", "state", "the scene, its layers, UI input, live objects and, in a level, the board", State});
  AddHostCommands(commands);
}

}  // namespace drive
