// Level play on a board of 61 cells, tapped at random where a tap merges,
// with few colours so that clears cascade. Two measures:
//   BM_PuzzleFrame     one frame of update plus building the draw list,
//                      every frame of play (p99 must stay within 1 ms, the
//                      board within 12 draw calls);
//   BM_PuzzlePlay      2,000 moves without drawing, as fast as they run
//                      (at least 200 times real time), and the live object
//                      count once the pool is warm and at the end.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/context.h"
#include "engine/core/random.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "engine/storage/file_system.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/resources.h"
#include "game/foundation/object_pool.h"
#include "game/foundation/record_data_manager.h"
#include "game/puzzle/controller/game_manager.h"
#include "game/puzzle/rules/merge_rules.h"
#include "game/puzzle/scene/block_base_script.h"
#include "game/puzzle/scene/board_raycast.h"
#include "game/puzzle/scene/hex_board_generator.h"
#include "game/puzzle/templates/puzzle_templates.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

// A hexagon of 61 cells: rows of 5 to 9 and back, odd rows half a column left.
std::string HexagonPreset() {
  std::string cells;
  for (int r = 0; r < 9; ++r) {
    const int n = 9 - std::abs(r - 4);
    const int first = r % 2 == 0 ? (9 - n) / 2 : (10 - n) / 2;
    for (int c = 0; c < 10; ++c) {
      const bool present = c >= first && c < first + n;
      if (!cells.empty()) cells += ",";
      cells += fmt::format(R"({{"Col": {}, "Row": {}, "IsPresent": {}, "stacks": []}})", c, r, present);
    }
  }
  return fmt::format(R"({{"columns": 10, "rows": 9, "cells": [{}]}})", cells);
}

// The folders come first because ofstream doesn't create them. The stream is a temporary, so the
// file is closed and complete when this returns.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A level in a Context of its own, its tables and board in a folder.
class Level {
 public:
  // The process id keeps two runs at the same time apart. Levels within one process share the
  // name, so only one may be alive at a time; the destructor clears the folder for the next.
  explicit Level(bool draw) : folder_(fs::temp_directory_path() / fmt::format("puzzle_bench_{}", ::getpid())) {
    // The tables and the board must be on disk before the scenes below load. The moves figure is
    // far above the few thousand taps a benchmark makes.
    Write(folder_ / "datas/level.json",
          R"([{"id": 1, "map": 1, "goal": "0_100000000", "moves": 100000000, "color_weight": "1:1;2:1;3:1",
               "easy_weight": 50, "normal_weight": 50, "hard_weight": 0, "Obstacle_weight": "101:6;108:4",
               "obstacle_refresh_interval_blocks": "6"}])");
    Write(folder_ / "datas/heap_difficulty.json",
          R"([{"id": 1, "name": "Easy", "value": "2:2-4"}, {"id": 2, "name": "Normal", "value": "3:2-4"}])");
    Write(folder_ / "datas/ObstacleConfig.json",
          R"([{"id": 101, "move_Type": 1, "count_Type": 0, "elimCount": 1, "stack_Type": 1, "sound": ""},
               {"id": 108, "move_Type": 2, "count_Type": 0, "elimCount": 1, "stack_Type": 1, "sound": ""}])");
    Write(folder_ / "BoardConfig/Level_1.json", HexagonPreset());
    ctx_ = std::make_unique<engine::Context>();
    // A fixed seed here, and fixed ones for the taps, keep the play repeatable from run to run.
    ctx_->Rng().Seed(5);
    ctx_->SetService(std::make_unique<engine::Resources>(engine::Files(), folder_));
    ctx_->SetService(std::make_unique<engine::PreferenceStore>());
    if (draw) ctx_->Service<engine::Graphics>();
    engine::World& world = engine::TheWorld();
    RegisterPuzzleOnlyScenes(world);
    world.LoadScene(0);
    // Picks the row with id 1 in level.json and the board Level_1.json, so it is set before the
    // level's scene is loaded.
    RecordDataManager::Instance()->SetCurPlayLevel(1);
    // Tap arms a booster about once in 11 moves, so a million of each can't run out.
    for (auto setter : {&RecordDataManager::SetPropHammerCount, &RecordDataManager::SetPropBombCount,
                        &RecordDataManager::SetPropLightBallCount})
      (RecordDataManager::Instance()->*setter)(1000000);
    world.LoadSceneAdditiveAsync(1, {});
    // The load is asynchronous and the benchmarks call Game() straight after construction, so a
    // frame is run here first.
    Frame();
  }
  ~Level() {
    // The context goes before the folder its Resources was given. The removal uses the error_code
    // form, which reports a failure there instead of throwing out of a destructor.
    ctx_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Advances the game by exactly 1/60 s however long the real frame took, which lets undrawn play
  // run faster than real time.
  void Frame() {
    ctx_->Time().BeginFrame(kFrame);
    if (!drawing_) {
      // Every phase but drawing.
      for (int p = 0; p < static_cast<int>(engine::Phase::Count); ++p)
        if (static_cast<engine::Phase>(p) != engine::Phase::Render) ctx_->RunPhase(static_cast<engine::Phase>(p));
      return;
    }
    ctx_->RunFrame();
    ctx_->Service<engine::Graphics>().Submit();
  }
  void SetDrawing(bool drawing) { drawing_ = drawing; }

  GameManager& Game() { return *GameManager::Instance(); }

  // A tap where it merges (now and then a booster), through real input.
  void Tap(engine::Random& rng, int move) {
    GameManager& game = Game();
    const PileMap piles = game.ReadPiles();
    std::vector<CellKey> merging, any;
    for (const auto& [key, pile] : piles) {
      any.push_back(key);
      if (CanMergeTopRun(key, game.Board(), piles)) merging.push_back(key);
    }
    // Moves 5, 16, 27 and so on. Range leaves out its upper bound, so this picks one of the values
    // 1 to 3.
    if (move % 11 == 5) game.ArmBooster(static_cast<BoosterType>(1 + rng.Range(0, 3)));
    // A booster may go on any pile, and so may the tap when nothing merges. At least one pile must
    // be on the board, since the index is drawn from the list's size.
    const auto& from = merging.empty() || game.ArmedBooster() != BoosterType::None ? any : merging;
    const CellKey key = from[size_t(rng.Range(0, int(from.size())))];
    BlockBaseScript* cell = game.TryGetCell(key.Row, key.Col);
    auto point = VisiblePointOfCell(*cell, *game.generator->targetCamera);
    // A cell with no visible point gets no tap. Press and release are a frame apart; the release
    // is only queued, and the caller's next Frame takes it.
    if (point) {
      engine::TheInput().QueuePointerDown(*point);
      Frame();
      engine::TheInput().QueuePointerUp(*point);
    }
    // Done whether or not a tap was made, so an unused booster doesn't carry over to the next
    // move.
    game.CancelBooster();
  }
  double Seconds() const { return ctx_->Time().Time(); }
  size_t Nodes() { return engine::TheWorld().NodeCount(); }
  size_t DrawCalls() { return ctx_->Service<engine::Graphics>().LastDrawCalls(); }

 private:
  fs::path folder_;
  std::unique_ptr<engine::Context> ctx_;
  // True during construction, so the constructor's frame is a full one even for BM_PuzzlePlay,
  // which turns drawing off afterwards.
  bool drawing_ = true;
};

void BM_PuzzleFrame(benchmark::State& state) {
  Level level(true);
  engine::Random rng(9);
  std::vector<double> frames;
  size_t mostDrawCalls = 0;
  int move = 0;
  for (auto _ : state) {
    if (!level.Game().IsBusy()) level.Tap(rng, move++);
    // The clock starts after Tap, so the frame Tap runs between press and release is not among the
    // samples; the frame that takes the release is.
    const auto start = std::chrono::steady_clock::now();
    level.Frame();
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    mostDrawCalls = std::max(mostDrawCalls, level.DrawCalls());
  }
  std::sort(frames.begin(), frames.end());
  // With 6000 samples this is index 5940 of the sorted times, which leaves 59 slower or equal
  // frames above it.
  const double p99 = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["p99_ms"] = p99;
  state.counters["max_ms"] = frames.empty() ? 0 : frames.back();
  state.counters["draw_calls_max"] = double(mostDrawCalls);
  state.counters["moves"] = move;
  if (p99 > 1.0) state.SkipWithError("a frame of play took over 1 ms in more than 1 frame of 100");
  if (mostDrawCalls > 12) state.SkipWithError("the board took more than 12 draw calls");
}
BENCHMARK(BM_PuzzleFrame)->Iterations(6000);

void BM_PuzzlePlay(benchmark::State& state) {
  for (auto _ : state) {
    Level level(true);
    level.SetDrawing(false);
    engine::Random rng(4);
    size_t warm = 0;
    const auto start = std::chrono::steady_clock::now();
    // Read after construction, so the loading frame doesn't count as play.
    const double gameStart = level.Seconds();
    for (int move = 0; move < 2000; ++move) {
      level.Tap(rng, move);
      // At least one frame must run before IsBusy is asked, because the release Tap queued has not
      // been handled yet. The loop then plays the move out to its end.
      do level.Frame();
      while (level.Game().IsBusy());
      if (move == 300) warm = level.Nodes();
    }
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Game seconds per real second: 2000 s of play in 8 s gives 250. The floor avoids a division
    // by zero.
    const double speed = (level.Seconds() - gameStart) / std::max(real, 1e-9);
    state.counters["times_real_time"] = speed;
    state.counters["objects_warm"] = double(warm);
    state.counters["objects_end"] = double(level.Nodes());
    if (speed < 200) state.SkipWithError("play ran slower than 200 times real time");
    // Allows 5% growth since move 300: 1000 nodes then may be at most 1050 now.
    if (level.Nodes() > warm + warm / 20) state.SkipWithError("the live object count kept growing");
  }
}
// One iteration is a whole game of 2,000 moves, and a second would overwrite its counters.
BENCHMARK(BM_PuzzlePlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
