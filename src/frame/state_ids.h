// The ids of every screen state. 6 and 8 are unassigned; State_Loading is a request for the
// loading screen in front of a target, not a screen of its own.
#pragma once

namespace pibbet {

enum StateId : int {
    State_None = -1,
    State_SplashScreen = 0,
    State_MainMenu = 1,
    State_LevelSelect = 2,
    State_CustomList = 3,
    State_Gameplay = 4,
    State_Options = 5,
    State_Pause = 7,
    State_MedalOverview = 9,
    State_MedalInfo = 10,
    State_LevelEditor = 11,
    State_EditorPause = 12,
    State_LocalList = 13,
    State_GlobalList = 14,
    State_ListPause = 15,
    State_Summary = 16,
    State_Tutorial = 17,
    State_Leaderboards = 18,
    State_TutorialMenu = 19,
    State_Loading = 20,
    State_Purchase = 21,
    State_LogIn = 22,
    State_PurchaseConfirm = 23,
    State_Intro = 24,
    State_Outro = 25,
    State_Facebook = 26,
    State_Twitter = 27,
    State_Credits = 28,
    State_DressingRoom = 29,
    State_InterstitialOne = 30,
    State_InterstitialTwo = 31,
    State_ThankYou = 32,
    State_NoShake = 33,
    State_PublishSuccess = 34,
    State_CreateUsername = 35,
    State_Share = 36,
};

}  // namespace pibbet
