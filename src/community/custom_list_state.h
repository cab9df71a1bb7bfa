// The custom-level browser: the player's own levels, ten to a page from listing.dat, and the
// game server's published levels, five to a page, with search and sort. A tap on an entry
// opens the per-level menu over it; the local bar's button starts the editor on a new level.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/server_replies.h"
#include "frame/base_state.h"
#include "frame/state_links.h"
#include "platform/display.h"
#include "platform/tween.h"

namespace pibbet {

class CheckBox;
class Community;
class ImageButton;
class LevelListing;
class TextButton;
class TextField;

class CustomListState : public BaseState, public CustomListLink {
public:
    static constexpr int kLocalPerPage = 10;
    static constexpr double kBarSlideMs = 250;
    static constexpr double kGlowDegreesPerSecond = 30;
    static constexpr const char* kConnectionTrouble =
        "There was trouble trying to connect to the server. Please try again later.";

    CustomListState(GameFrame& game, Community& community);

    void Search();
    void Sort();
    void UpdateNavButtons();
    // The local page; the frame calls it after an own level was deleted.
    void PopulateScrollGroup() override;
    // The global page from a list reply; none: the request failed.
    void PopulateScrollGroup(const std::optional<std::vector<LevelRecord>>& reply);
    void PrevSet();
    void NextSet();
    void CloseSearchDlg();
    void CloseSortDlg();
    void CreateDialogs();
    void SwitchModes();
    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;
    // Sets the next-page flag and gives the list options of the current page, search and
    // sort, kept as the last ones sent.
    std::string BuildSearchString();

    int listMode = 0;
    int localStartIndex = 1;
    int localLevelCount = 0;
    int globalStartIndex = 1;
    std::string searchString;
    int searchType = 0;  // 0 none, 2 by level name, 3 by author
    int sortType = 0;    // 1-3 ascending by rating, plays, date; 4-6 descending
    bool showNextButton = false;
    bool midSwap = false;
    TweenHandle currentTransition;

    std::shared_ptr<Group> objectGroup;
    std::shared_ptr<Group> localNavbar, globalNavbar;
    std::shared_ptr<Group> searchDlg, sortDlg;
    std::shared_ptr<TextField> searchField;
    std::shared_ptr<CheckBox> nameBox, authorBox;
    std::shared_ptr<CheckBox> ratingBox, playsBox, dateBox, ascendingBox, descendingBox;
    std::shared_ptr<ImageButton> prevSetButton, nextSetButton, searchButton, sortButton, newButton,
        backButton;
    std::shared_ptr<TextButton> searchOk, sortOk;
    std::shared_ptr<Image> glowImg;
    std::shared_ptr<Rect> modeSwitch;
    // The rows of the global page and the entries of the local page, in page order.
    std::vector<std::shared_ptr<LevelListing>> rows;
    std::vector<std::shared_ptr<Group>> cells;

private:
    double Xf() const;
    double Yf() const;
    std::string Picture(const std::string& base) const;
    void BuildBars();
    void BuildButtons();
    std::shared_ptr<Group> NewDialog();
    // Asks for the page with the given list options; the reply counts only if nothing newer
    // was asked meanwhile and the browser is still in the global mode.
    void RequestPage(const std::string& tail);
    void ClearPage();
    void NewObjectGroup();
    void AddLocalCell(int k, const std::string& line, const std::string& name);
    void OpenOwnLevel(const std::string& line);
    void OpenServerLevel(const LevelRecord& record);
    void NewLevel();
    // The one bar slides down out of sight, then the other comes up with the back button.
    void SlideBars(const std::shared_ptr<Group>& down, const std::shared_ptr<Group>& up);
    void ShowActivity(bool shown);
    void Alert(const std::string& title, const std::string& message);

    Community& community_;
    std::shared_ptr<Group> pageLayer_;
    double barHeight_ = 0;
    int generation_ = 0;  // of the page requests
    bool awaiting_ = false;
};

}  // namespace pibbet
