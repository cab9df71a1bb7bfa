// The micro-blogging service's compose pop-up: a message, one address and an optional
// picture, which the player may send or cancel.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pibbet {

class Alerts;
class UrlOpener;

enum class ComposeAction { Sent, Cancelled };

struct ComposeRequest {
    std::string message;
    std::string url;
    std::string imagePath;  // empty: none
};

class ComposePopup {
public:
    virtual ~ComposePopup() = default;
    virtual void Show(ComposeRequest request, std::function<void(ComposeAction)> done) = 0;
};

// The desktop's pop-up: the message in an alert; "Tweet" opens the service's compose page
// (composePage, a setting) in the browser with the text and the address filled in. Pictures
// cannot travel that way and are left out.
std::unique_ptr<ComposePopup> CreateBrowserComposePopup(Alerts& alerts, UrlOpener& opener,
                                                        std::string composePage);

}  // namespace pibbet
