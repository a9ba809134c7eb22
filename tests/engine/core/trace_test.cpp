// The trace file: every line is on disk as soon as it is written, for scripts that follow it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/trace.h"
#include "support/harness.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TraceFile : public support::TestWorld {};

TEST_F(TraceFile, EachLineIsInTheFileBeforeTheTraceCloses) {
  engine::Trace& trace = world->Service<engine::Trace>();
  const std::filesystem::path file = dir.path() / "trace.jsonl";
  ASSERT_TRUE(trace.Open(file));
  trace.Emit("screen", {{"name", "Welcome"}});
  EXPECT_EQ(ReadAll(file), "{\"frame\":0,\"time\":0.0,\"kind\":\"screen\",\"name\":\"Welcome\"}\n");
  trace.Emit("tap");
  EXPECT_NE(ReadAll(file).find("\"kind\":\"tap\"}\n"), std::string::npos);
}

}  // namespace
