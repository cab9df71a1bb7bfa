/*
 * Shows a composed message in an alert and, if the player agrees, hands it to the browser as a
 * query on the compose page. The alert's callback decides the outcome and reports it once through
 * done.
 */
#include "platform/alert.h"
#include "platform/compose_popup.h"
#include "platform/log.h"
#include "platform/open_url.h"
#include "platform/url.h"

namespace pibbet {
namespace {

class BrowserComposePopup : public ComposePopup {
public:
    BrowserComposePopup(Alerts& alerts, UrlOpener& opener, std::string page)
        : alerts_(alerts), opener_(opener), page_(std::move(page)) {}

    void Show(ComposeRequest request, std::function<void(ComposeAction)> done) override {
        std::string text =
            request.url.empty() ? request.message : request.message + "\n" + request.url;
        // The callback keeps its own copies of request and done but only a pointer to this pop-up,
        // which must therefore still exist when a button is pressed.
        alerts_.Show("Tweet", text, {"Cancel", "Tweet"}, [this, request, done](int button) {
            ComposeAction action = ComposeAction::Cancelled;
            // Buttons count from 1, so 2 is "Tweet". A page that fails to open is reported as
            // Cancelled.
            if (button == 2 && Send(request)) action = ComposeAction::Sent;
            if (done) done(action);
        });
    }

private:
    bool Send(const ComposeRequest& request) {
        if (!request.imagePath.empty()) Log("compose: the browser's page takes no picture");
        KeyValues query{{"text", request.message}};
        if (!request.url.empty()) query.emplace_back("url", request.url);
        return opener_.Open(page_ + "?" + EncodeForm(query));
    }

    Alerts& alerts_;
    UrlOpener& opener_;
    std::string page_;
};

}  // namespace

std::unique_ptr<ComposePopup> CreateBrowserComposePopup(Alerts& alerts, UrlOpener& opener,
                                                        std::string composePage) {
    return std::make_unique<BrowserComposePopup>(alerts, opener, std::move(composePage));
}

}  // namespace pibbet
