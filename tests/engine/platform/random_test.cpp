// The world's generator repeats for a seed; the entropy seed that a person's game takes does
// not repeat.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/random.h"

namespace {

TEST(RandomTest, ASeedRepeatsItsSequenceAndEntropySeedsDiffer) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
  std::set<std::uint64_t> seeds;
  for (int i = 0; i < 16; ++i) seeds.insert(engine::EntropySeed());
  EXPECT_EQ(seeds.size(), 16u) << "two new players would be dealt the same game";
}

}  // namespace
