// The pile sampler: the difficulty table's rows turned into rules, and the
// draws that make a random pile from a rule and a level's colour weights.
// Every draw comes from the generator handed in, in a fixed order, so a seed
// gives the same piles everywhere.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/puzzle/rules/heap_types.h"
#include "game/puzzle/tables/heap_difficulty_entity.h"
#include "game/puzzle/tables/level_entity.h"

// A programming error inside pile sampling: no generator, no valid rule for
// the drawn difficulty, or no colour to draw from. The level controller
// catches it around every sampled pile.
class HeapSampleError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct HeapDifficultyRule {
  int id = 0;
  std::string name;
  std::string value;
  int colorCount = 0;  // runs per pile
  int minCount = 0;    // pieces per run, both ends included
  int maxCount = 0;

  bool IsValid() const { return colorCount > 0 && minCount > 0 && maxCount >= minCount; }
  // Empty for a null row; otherwise the row's fields with the counts parsed.
  static std::optional<HeapDifficultyRule> FromConfig(const HeapDifficultyData* config);
  // Fills the three counts from value; a malformed value leaves the rule invalid.
  void ParseValue();
};

class HeapInitConfig {
 public:
  // Forgets the rules, then stores one for each of Easy, Normal and Hard
  // whose row exists (the first row of an id), valid or not.
  void LoadFromEntity();
  void LoadFromRows(std::span<const HeapDifficultyData> rows);

  // At least one rule is stored, valid or not.
  bool HasRules() const { return !_rules.empty(); }
  const std::map<HeapDifficulty, HeapDifficultyRule>& Rules() const { return _rules; }
  // The stored rule when it is valid; null otherwise (Rules() still shows an
  // invalid one).
  const HeapDifficultyRule* TryGetRule(HeapDifficulty difficulty) const;

  // A new pile, bottom run first: the rule's number of runs. An empty
  // colorWeights draws from Blue, Red and Yellow. Throws HeapSampleError.
  std::vector<HeapStack> SampleStacks(engine::Random* rng, HeapDifficulty difficulty,
                                      std::span<const HeapColorWeight> colorWeights) const;

 private:
  std::map<HeapDifficulty, HeapDifficultyRule> _rules;
};

// The colours a pile draws from, with their weights (those of 0 or less
// included): the level's non-None entries, or the first `count` of Blue, Red
// and Yellow at weight 1.
std::vector<HeapColorWeight> ResolveColors(int count, std::span<const HeapColorWeight> colorWeights);
// One colour by weight; the first entry without a draw when no weight is
// positive. The pool must not be empty.
HeapColor SampleColorByWeight(engine::Random& rng, std::span<const HeapColorWeight> pool);

// A new pile for a cell as the level controller makes it: with rules, the
// difficulty and colours of the level row (Easy and no weights without one);
// without rules, one piece of Blue, Red or Yellow. Throws HeapSampleError.
std::vector<HeapStack> SampleStacksSafe(engine::Random& rng, const HeapInitConfig& config, const LevelData* level);
