// FFmpeg and libcurl are not part of the program: their modules are loaded by the first video
// opened and the first network request.
#include <link.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "engine/media/http.h"
#include "engine/media/video_decoder.h"

namespace {

namespace fs = std::filesystem;

// The source tree: ctest names it; a test started by hand finds it from this file's path,
// which is relative when the compiler ran behind ccache with a base folder.
fs::path SourceRoot() {
  if (const char* dir = std::getenv("DUEL_SOURCE_DIR"); dir && *dir) return dir;
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

fs::path Clip() {
  return SourceRoot() / "game" / "assets" / "promo" / "coin_rush.mp4";
}

bool IsLoaded(const char* namePart) {
  struct Search {
    const char* part;
    bool found;
  } search{namePart, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::strstr(info->dlpi_name, s->part)) s->found = true;
        return 0;
      },
      &search);
  return search.found;
}

TEST(VideoDecoderModuleTest, FFmpegIsLoadedByTheFirstVideoOpenedAndNotBefore) {
  // In a process of its own, so that no earlier test has opened a video.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (IsLoaded("libavcodec") || IsLoaded("engine_video_ffmpeg")) std::exit(1);
        std::string error;
        // A file that is not there is refused without loading anything.
        if (engine::VideoDecoder::Open(Clip().parent_path() / "missing.mp4", error)) std::exit(2);
        if (IsLoaded("libavcodec")) std::exit(3);
        auto decoder = engine::VideoDecoder::Open(Clip(), error);
        if (!decoder || decoder->width() <= 0) std::exit(4);
        if (!IsLoaded("libavcodec") || !IsLoaded("engine_video_ffmpeg")) std::exit(5);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(HttpTransportModuleTest, LibcurlIsLoadedByTheFirstNetworkRequestAndNotForFiles) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (IsLoaded("libcurl") || IsLoaded("engine_http_curl")) std::exit(1);
        engine::World world;
        auto& http = world.Service<engine::Http>();
        std::string url = "file://" + Clip().parent_path().string() + "/slogans.json";
        http.Get(url, {}, [](const engine::HttpResult&) {});
        if (IsLoaded("libcurl")) std::exit(2);
        // Nothing listens on the discard port: the request fails, but through libcurl.
        http.Get("http://127.0.0.1:9/", {}, [](const engine::HttpResult&) {});
        if (!IsLoaded("libcurl") || !IsLoaded("engine_http_curl")) std::exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
