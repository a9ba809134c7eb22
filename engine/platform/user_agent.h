#pragma once
// The browser's description of itself, for services that report the system a page runs on.
#include <string>

namespace engine {

/// The browser's user agent (navigator.userAgent); empty outside a browser.
std::string BrowserUserAgent();

}  // namespace engine
