/*
 * Encodes a card as PNG, passes it to the page and queues whatever comes of it until
 * deliverPending hands it to the handler. A failed encoding joins the same queue, so the handler
 * is not run from inside share().
 */
#include "platform/web/browser_share.h"

#include <emscripten.h>

#include "platform/desktop/desktop_share.h"

namespace md::web {
namespace {

// Hands the card and texts to the page, which reports back through md_share_outcome.
EM_JS(void, page_share, (const unsigned char* png, int size, const char* message, const char* link, const char* language), {
  const bytes = HEAPU8.slice(png, png + size);
  window.matchdialPage.share(bytes, UTF8ToString(message), UTF8ToString(link), UTF8ToString(language));
});

}  // namespace

void BrowserShareSheet::share(const std::string& message, const Picture& image, const std::string& link) {
  std::string png, error;
  if (!sdl::encodePng(image, png, error)) {
    pending_.push_back({ShareOutcomeType::Failed, "", error});
    return;
  }
  // page_share copies the bytes and texts before returning, so these locals need not outlive the
  // call.
  page_share(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()), message.c_str(),
             link.c_str(), std::string(languageCode(language_ ? language_() : Language::English)).c_str());
}

void BrowserShareSheet::outcome(int code, const std::string& detail) {
  switch (code) {
    case 0: pending_.push_back({ShareOutcomeType::Completed, detail, ""}); break;
    case 1: pending_.push_back({ShareOutcomeType::Cancelled, "", ""}); break;
    default: pending_.push_back({ShareOutcomeType::Failed, "", detail}); break;
  }
}

void BrowserShareSheet::deliverPending() {
  while (!pending_.empty()) {
    // Popped before the handler runs, which may push more by sharing again; with no handler the
    // outcome is dropped.
    ShareOutcome o = std::move(pending_.front());
    pending_.pop_front();
    if (handler_) handler_(o);
  }
}

}  // namespace md::web
