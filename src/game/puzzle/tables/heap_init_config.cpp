/*
 * Parses difficulty rows into rules and draws random piles from them. SampleStacksSafe picks the
 * difficulty and weights from the level, and SampleStacks then looks up the rule, settles the
 * colour pool and draws a colour and a count for each run. The draws share one generator, so their
 * order is part of the result: an added, dropped or swapped draw changes the piles a seed gives.
 */
#include "game/puzzle/tables/heap_init_config.h"

#include <fmt/format.h>

#include "game/puzzle/tables/split_text.h"

std::optional<HeapDifficultyRule> HeapDifficultyRule::FromConfig(const HeapDifficultyData* config) {
  if (!config) return std::nullopt;
  HeapDifficultyRule rule;
  rule.id = config->id;
  rule.name = config->name;
  rule.value = config->value;
  rule.ParseValue();
  return rule;
}

// "3:2-5" gives 3 runs of 2 to 5 pieces. The counts are zeroed first, so an early return or a
// number that can't be parsed leaves a 0 that IsValid rejects; "3:2" has no upper end, keeps
// maxCount 0 and is invalid too.
void HeapDifficultyRule::ParseValue() {
  colorCount = minCount = maxCount = 0;
  if (IsBlank(value)) return;
  const auto pieces = SplitDropEmpty(value, ':');
  if (pieces.size() < 2) return;
  colorCount = TryParseInteger<int>(pieces[0]).value_or(0);
  const auto range = SplitDropEmpty(pieces[1], '-');
  if (range.empty()) return;
  minCount = TryParseInteger<int>(range[0]).value_or(0);
  if (range.size() > 1) maxCount = TryParseInteger<int>(range[1]).value_or(0);
}

void HeapInitConfig::LoadFromEntity() { LoadFromRows(HeapDifficultyEntity::Instance().list); }

void HeapInitConfig::LoadFromRows(std::span<const HeapDifficultyData> rows) {
  _rules.clear();
  for (HeapDifficulty d : {HeapDifficulty::Easy, HeapDifficulty::Normal, HeapDifficulty::Hard})
    if (auto rule = HeapDifficultyRule::FromConfig(FindHeapDifficultyRow(rows, d))) _rules.emplace(d, *rule);
}

const HeapDifficultyRule* HeapInitConfig::TryGetRule(HeapDifficulty difficulty) const {
  auto it = _rules.find(difficulty);
  return it != _rules.end() && it->second.IsValid() ? &it->second : nullptr;
}

// With weights given, count plays no part. If those weights name only None the pool comes back
// empty, and SampleStacks throws. Without weights, a count of 2 gives Blue and Red, and one above
// 3 still gives three colours.
std::vector<HeapColorWeight> ResolveColors(int count, std::span<const HeapColorWeight> colorWeights) {
  std::vector<HeapColorWeight> pool;
  if (!colorWeights.empty()) {
    for (const HeapColorWeight& entry : colorWeights)
      if (entry.color != HeapColor::None) pool.push_back(entry);
    return pool;
  }
  for (HeapColor c : {HeapColor::Blue, HeapColor::Red, HeapColor::Yellow})
    if (int(pool.size()) < count) pool.push_back({c, 1});
  return pool;
}

// Weights 2, 0 and 3 total 5, so r runs from 0 to 4: 0 and 1 pick the first entry, 2 to 4 the
// third. Entries of weight 0 or less must be skipped in both loops, or the running sum would no
// longer match the total.
HeapColor SampleColorByWeight(engine::Random& rng, std::span<const HeapColorWeight> pool) {
  int total = 0;
  for (const HeapColorWeight& entry : pool)
    if (entry.weight > 0) total += entry.weight;
  if (total <= 0) return pool.front().color;
  const int r = rng.Range(0, total);
  int sum = 0;
  for (const HeapColorWeight& entry : pool) {
    if (entry.weight <= 0) continue;
    sum += entry.weight;
    if (r < sum) return entry.color;
  }
  return pool.back().color;  // not reached: r < total
}

std::vector<HeapStack> HeapInitConfig::SampleStacks(engine::Random* rng, HeapDifficulty difficulty,
                                                    std::span<const HeapColorWeight> colorWeights) const {
  if (!rng) throw HeapSampleError("rng");
  // TryGetRule returns only valid rules, so from here on there is at least one run and the piece
  // range is neither empty nor below 1.
  const HeapDifficultyRule* rule = TryGetRule(difficulty);
  if (!rule) {
    const std::string_view name = HeapDifficultyName(difficulty);
    throw HeapSampleError(fmt::format("Missing heap rule for difficulty: {0}",
                                      name.empty() ? std::to_string(int(difficulty)) : std::string(name)));
  }
  const std::vector<HeapColorWeight> pool = ResolveColors(rule->colorCount, colorWeights);
  if (pool.empty()) throw HeapSampleError("Heap rule has no available colors.");

  // A drawn colour leaves the working list, so a pass through the pool
  // repeats no colour; the pool is taken again when the list runs dry.
  std::vector<HeapColorWeight> working = pool;
  std::vector<HeapStack> stacks;
  stacks.reserve(size_t(rule->colorCount));
  for (int i = 0; i < rule->colorCount; ++i) {
    // A rule of 5 runs over 3 colours uses each colour in the first three runs, then draws the
    // last two from a fresh pool.
    if (working.empty()) working = pool;
    const HeapColor color = SampleColorByWeight(*rng, working);
    for (size_t j = working.size(); j-- > 0;) {
      if (working[j].color == color) {
        working.erase(working.begin() + std::ptrdiff_t(j));
        break;
      }
    }
    // Range leaves out its upper bound, hence the + 1: for 2 to 5 pieces the call is Range(2, 6).
    const int count = rng->Range(rule->minCount, rule->maxCount + 1);
    stacks.emplace_back(color, count);
  }
  return stacks;
}

std::vector<HeapStack> SampleStacksSafe(engine::Random& rng, const HeapInitConfig& config, const LevelData* level) {
  // HasRules also counts invalid rules, so a table whose rows are all malformed doesn't take this
  // branch; SampleStacks then throws.
  if (!config.HasRules()) {
    // Range gives 0 to 2, and the + 1 makes it 1 to 3, the numbers of Blue, Red and Yellow.
    const int color = rng.Range(0, 3) + 1;
    return {HeapStack(color, 1)};
  }
  if (!level) return config.SampleStacks(&rng, HeapDifficulty::Easy, {});
  // The difficulty is drawn before any colour or count. Without a level row this draw isn't made,
  // so the same seed then gives a different sequence.
  const HeapDifficulty difficulty = level->GetRandomDifficulty(rng);
  const std::vector<HeapColorWeight> weights = level->GetColorWeights();
  return config.SampleStacks(&rng, difficulty, weights);
}
