// The browser's URL opener: an address for the player (a store page) opens in a new tab when
// hand-off is on; every address is also one console line, since a "file://" address (the
// persistent folder) means nothing to a page.
#include <emscripten/emscripten.h>

#include "engine/platform/url_opener.h"

namespace engine {

namespace {

// The address crosses as a UTF-8 string argument and is only ever a URL to window.open: it is
// never evaluated. "noopener" keeps the opened page from reaching back into the game's.
// clang-format off: the body is JavaScript
EM_JS(void, OpenInBrowser, (const char* url, int handOff), {
  const address = UTF8ToString(url);
  console.log("UrlOpener: " + address);
  const scheme = address.slice(0, 8).toLowerCase();
  if (handOff && (scheme.startsWith("http:") || scheme.startsWith("https:")))
    window.open(address, "_blank", "noopener");
});
// clang-format on

}  // namespace

void UrlOpener::Open(const std::string& url) {
  opened_.push_back(url);
  if (url.empty()) return;
  OpenInBrowser(url.c_str(), handOff_ ? 1 : 0);
}

}  // namespace engine
