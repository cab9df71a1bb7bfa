// Recording stand-in for the web pop-up: the test plays the page's requests.
#pragma once

#include <string>
#include <vector>

#include "platform/web_popup.h"

namespace pibbet {

class FakeWebPopup : public WebPopup {
public:
    void Open(const std::string& url, double, double, double, double,
              WebRequestListener l) override {
        opened.push_back(url);
        listener = std::move(l);
        open = true;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    std::string CallbackAddress(const std::string& webPage) const override { return webPage; }

    // The page asks to load url; true when the listener lets it.
    bool Request(const std::string& url) {
        if (!open || !listener) return false;
        auto l = listener;
        return l(url);
    }

    std::vector<std::string> opened;
    WebRequestListener listener;
    bool open = false;
};

}  // namespace pibbet
