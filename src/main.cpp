// pibbet: parse the command line, build the app, run it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "community/community.h"
#include "community/game_server_link.h"
#include "frame/game_frame.h"
#include "frame/game_options.h"
#include "frame/settings.h"
#include "game_states.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/compose_popup.h"
#include "platform/game_centre.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/native_ui.h"
#include "platform/open_url.h"
#include "platform/social_sdk.h"
#include "platform/store.h"
#include "platform/web_popup.h"
#include "play/play_states.h"
#include "play/replay.h"

int main(int argc, char** argv) {
    using namespace pibbet;
    GameOptions gameOptions = ExtractGameOptions(argc, argv);
    if (!gameOptions.error.empty()) {
        std::fprintf(stderr, "pibbet: %s\n", gameOptions.error.c_str());
        return 2;
    }
    ReplayOptions replayOptions = ExtractReplayOptions(argc, argv);
    if (!replayOptions.error.empty()) {
        std::fprintf(stderr, "pibbet: %s\n", replayOptions.error.c_str());
        return 2;
    }
    std::optional<ParsedReplay> replay;
    if (replayOptions.replay) {
        replay = LoadReplay(*replayOptions.replay);
        if (!replay->error.empty()) {
            std::fprintf(stderr, "pibbet: replay %s: %s\n", replayOptions.replay->c_str(),
                         replay->error.c_str());
            return 2;
        }
    }
    auto parsed = ParseCommandLine(argc, argv, GameOptionsHelp() + ReplayOptionsHelp());
    if (!parsed) return parsed.error();
    AppOptions appOptions = *parsed;
    // A replay runs on the recorded steps of a virtual clock, never the wall clock's.
    if (replay) appOptions.headless = true;
    // A replay must neither read nor change the player's own saves, so that every replay
    // starts from a fresh profile (or the folder given) and no medal is earned by one.
    std::optional<std::filesystem::path> replayDocuments;
    if (replay && appOptions.documents.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pibbet-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "pibbet: no scratch folder for the replay\n");
            return 1;
        }
        replayDocuments = pattern;
        appOptions.documents = pattern;
    }
    const AppOptions* options = &appOptions;

    Settings settings = Settings::FromBuild();
    auto environment = [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
    for (const std::string& name : settings.Override(environment, gameOptions.settingArgs)) {
        Log("unknown setting \"{}\"", name);
    }

    App app(*options);
    const std::filesystem::path& sounds = app.GetStage().Dirs().resources;
    std::unique_ptr<Audio> audio =
        (*options).headless ? CreateSilentAudio(sounds) : CreateDeviceAudio(sounds);
    std::unique_ptr<Analytics> analytics = CreateLogAnalytics();
    Stage& stage = app.GetStage();
    NativeUi nativeUi(stage);
    std::unique_ptr<GameCentre> gameCentre =
        CreateLocalGameCentre(stage.Dirs().documents, nativeUi.GetAlerts(), stage.GetTimers());
    // The local service needs no login: started now, it keeps the scores and medals from the
    // first level on. Linking it to a game-server account is the frame's own business.
    gameCentre->Init([](bool ready) {
        if (!ready) Log("game centre: not started; scores and achievements are not kept");
    });
    std::unique_ptr<Store> store = CreateSandboxStore(nativeUi.GetAlerts(), stage.GetTimers());
    std::unique_ptr<Http> http = CreateCurlHttp();
    std::unique_ptr<UrlOpener> urlOpener = CreateSystemUrlOpener();

    GameFrame game(stage, *audio, *analytics, std::move(settings));
    game.services = {&nativeUi,  &nativeUi.GetAlerts(), gameCentre.get(), store.get(),
                     http.get(), urlOpener.get()};
    game.globals.medalManager.gameCentre = gameCentre.get();
    // Made before the server link, so that the replies its exit still waits for find the
    // community screens' memory alive.
    Community community(game, nullptr);
    // The social clients: logins in the system browser, back through a loopback address.
    std::unique_ptr<WebPopup> webPopup = CreateBrowserWebPopup(stage, *urlOpener);
    std::unique_ptr<SocialSdk> socialSdk =
        CreateDesktopSocialSdk(*webPopup, *http,
                               {game.settings.facebookLoginUrl, game.settings.facebookGraphUrl,
                                game.settings.facebookAppSecret});
    std::unique_ptr<ComposePopup> composePopup = CreateBrowserComposePopup(
        nativeUi.GetAlerts(), *urlOpener, game.settings.twitterComposeUrl);
    community.socialSdk = socialSdk.get();
    community.webPopup = webPopup.get();
    community.composePopup = composePopup.get();
    // The start-up login and the analytics upload; a replay plays offline.
    std::optional<GameServerLink> serverLink;
    if (!replay) {
        serverLink.emplace(game, *http);
        community.server = &serverLink->server();
    }
    // Web replies are handed over between frames, on the game thread.
    stage.AddFrameListener([&http](const FrameEvent&) { http->Poll(); });
    RegisterGameStates(game.factory, community);
    if (gameOptions.startLevel) game.startState = StartInLevel(*gameOptions.startLevel);
    if (gameOptions.startInEditor) {
        game.globals.editorLevelPath = gameOptions.editorFile;
        game.startState = LoadingArgs{State_LevelEditor};
    }

    // Before the game starts, so that it writes each frame before the game runs it.
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    if (replayOptions.record) {
        recorder = std::make_unique<InputRecorder>(stage, *replayOptions.record);
        // A run that cannot be kept is not played: the tester would lose it at the end.
        if (!recorder->Ok()) {
            std::fprintf(stderr, "pibbet: --record %s: cannot write there\n",
                         replayOptions.record->c_str());
            return 2;
        }
    }
    if (replay) {
        std::string label;
        if (const std::optional<Value>& level = gameOptions.startLevel)
            label = level->IsNumber() ? std::to_string(level->AsInt()) : level->AsText();
        player = std::make_unique<ReplayPlayer>(game, std::move(*replay), label);
        app.SetInputSource([&player](Stage&) { return player->NextFrame(); });
    }
    int rc = app.Run(&game);
    if (player) rc = player->Finish();
    if (replayDocuments) {
        std::error_code ignored;
        std::filesystem::remove_all(*replayDocuments, ignored);
    }
    return rc;
}
