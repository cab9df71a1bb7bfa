/*
 * Connects platform events to the game's globals, screens and services. Listen registers the
 * system and accelerometer listeners; application start then opens the store, and start or resume
 * begins a login while the player has no user id. The login is a chain of callbacks, from the game
 * centre to the local player to the game server, which ends by storing the id. Store and login
 * callbacks hold a weak pointer to alive_ and test it before they touch this object, as they may
 * come back after it is gone.
 */
#include "frame/platform_events.h"

#include <cmath>

#include "frame/base_state.h"
#include "frame/game_frame.h"
#include "frame/server_links.h"
#include "platform/alert.h"
#include "platform/log.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "services/item_catalogues.h"

namespace pibbet {

PlatformEvents::PlatformEvents(GameFrame& game) : game_(game) {}

void PlatformEvents::Listen(Stage& stage) {
    stage.AddSystemListener([this](const SystemEvent& e) { OnSystemEvent(e); });
    stage.AddAccelerometerListener([this](const AccelerometerEvent& e) { OnAccelerometer(e); });
    // Loaded now, so that a shake before the first level is heard too.
    game_.music.LoadSFX({kChangeControlsSound});
}

void PlatformEvents::OnSystemEvent(const SystemEvent& event) {
    if (event.type == SystemEventType::ApplicationExit)
        game_.globals.analyticsManager.SendInformation();
    if (event.type == SystemEventType::ApplicationStart) StartStore();
    bool startOrResume = event.type == SystemEventType::ApplicationStart ||
                         event.type == SystemEventType::ApplicationResume;
    // A user id of 0 means not logged in, so a login that did not succeed is tried again at the
    // next resume.
    if (startOrResume && game_.globals.player.userID == 0) StartGameCentreLogin();
}

void PlatformEvents::StartStore() {
    Store* store = game_.services.store;
    if (!store) return;
    store->Init(game_.globals.deviceIsAndroid ? StoreKind::Google : StoreKind::Apple,
                [this, alive = std::weak_ptr<bool>(alive_)](const StoreTransaction& t) {
                    if (!alive.expired()) OnStoreTransaction(t);
                });
    // The products are requested after Init, which has already been given the transaction
    // callback.
    store->LoadProducts(ITunesProductList());
}

void PlatformEvents::StartGameCentreLogin() {
    GameCentre* centre = game_.services.gameCentre;
    if (!centre) return;
    std::weak_ptr<bool> alive = alive_;
    centre->Init([this, alive, centre](bool) {
        if (alive.expired()) return;
        centre->LoadLocalPlayer([this, alive](std::optional<GameCentrePlayer> player) {
            if (!alive.expired()) OnLocalPlayerLoaded(player);
        });
    });
}

void PlatformEvents::OnLocalPlayerLoaded(const std::optional<GameCentrePlayer>& player) {
    // An absent player or an empty alias ends the chain before gcName is overwritten.
    if (!player || player->alias.empty()) return;
    game_.globals.player.gcName = player->alias;
    if (!login) return;
    login->LoginWithGameCentre(
        player->playerID, player->alias,
        [this, alive = std::weak_ptr<bool>(alive_)](std::optional<long long> id) {
            if (!alive.expired()) OnLoginResponse(id);
        });
}

void PlatformEvents::OnLoginResponse(std::optional<long long> userId) {
    // Kept in memory: the profile's next save writes it.
    if (userId) game_.globals.player.userID = *userId;
}

void PlatformEvents::OnAccelerometer(const AccelerometerEvent& event) {
    Globals& g = game_.globals;
    if (!g.player.shakesToChange) return;
    double sum = std::abs(event.xInstant) + std::abs(event.yInstant) + std::abs(event.zInstant);
    // Written as a negated comparison so that a sum that is not a number is refused too. Readings
    // of 0.6, 0.5 and 0.5 add up to 1.6 and pass the default threshold of 1.5.
    if (!(sum > shakeThreshold)) return;
    double now = game_.stage.NowMs();
    // After a shake at 1000 ms the next one counts from just past 1750 ms, so one long shake does
    // not switch the controls several times.
    if (now <= lastShakeTime + kShakeDebounceMs) return;
    lastShakeTime = now;
    if (g.deviceIsIPad) return;

    game_.music.PlaySound(kChangeControlsSound);
    // No controlType is given, so the stored preference stays and the play state gets an empty
    // letter.
    game_.SendMessage(Message("SetControlPreference"));
    if (!game_.states.FindLowest<BaseState>(State_Gameplay)) return;
    ++g.controlsChanged;
    // The notice comes with the third counted shake, and again with later ones until gotNoShakeMsg
    // is set.
    if (g.controlsChanged >= kShakesBeforeNotice && !g.player.gotNoShakeMsg) {
        game_.states.PushState(State_NoShake);
    }
}

void PlatformEvents::OnStoreTransaction(const StoreTransaction& t) {
    // The id is recorded before the credit is tried, and a second delivery stops here.
    // Transactions without an identifier skip this check.
    if (!t.identifier.empty() && !settled_.insert(t.identifier).second) {
        Log("store: transaction {} came again; it was credited and finished before", t.identifier);
        return;
    }
    std::optional<int> row = FindPurchaseByProduct(t.productIdentifier);
    bool credits = t.state == TransactionState::Purchased || t.state == TransactionState::Restored;
    bool debits = t.state == TransactionState::Refunded;
    // An unknown product is only logged and then goes on to be finished below, like states that
    // neither credit nor debit.
    if ((credits || debits) && !row) {
        Log("store: {} of an unknown product \"{}\" grants nothing", TransactionStateName(t.state),
            t.productIdentifier);
    } else if (credits || debits) {
        if (!game_.globals.player.GetPurchaseable(*row, debits)) {
            // Not credited: left unfinished, so that the store delivers it again.
            settled_.erase(t.identifier);
            if (game_.services.nativeUi) game_.services.nativeUi->Activity().SetShown(false);
            if (game_.services.alerts) {
                game_.services.alerts->Show(
                    "Oops!", "Your gumdrops could not be saved. Please try again later.", {"OK"});
            }
            return;
        }
        game_.PostMessage(Message("ReevaluateAffordables"));
        // A restored pack is credited like a bought one, but without the thank-you screen.
        if (t.state == TransactionState::Purchased) game_.states.PushState(State_ThankYou);
    }
    if (game_.services.nativeUi) game_.services.nativeUi->Activity().SetShown(false);
    if (game_.services.store) game_.services.store->FinishTransaction(t);
}

}  // namespace pibbet
