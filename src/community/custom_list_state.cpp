/*
 * Runs the level browser, which shows either the player's own levels from the listing file or
 * pages of levels from the game server. Local pages are built at once; server pages go through
 * RequestPage and come back to the PopulateScrollGroup overload that takes a reply. A generation
 * number marks the newest request, so late replies are dropped. SwitchModes changes between the
 * lists while the two bottom bars slide, and midSwap blocks another switch until they rest. The
 * mode and the last query are kept in Community, so they outlive this screen.
 */
#include "community/custom_list_state.h"

#include <algorithm>

#include "community/community.h"
#include "community/community_args.h"
#include "community/game_server.h"
#include "community/level_listing.h"
#include "core/save_line.h"
#include "frame/game_frame.h"
#include "frame/save_files_listing.h"
#include "platform/alert.h"
#include "platform/log.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

// Scale factors from phone to tablet layout, applied to positions through Xf and Yf.
constexpr double kTabletX = 1.42;
constexpr double kTabletY = 1.6;
constexpr double kGroupY = 0.41;  // of the height: the page's centre
constexpr double kCellSpacingX = 265, kCellSpacingY = 66;
constexpr double kTabletCellSpacingX = 262 * kTabletX, kTabletCellSpacingY = 66 * 1.5;
// The part of a cell's width its name may fill before the text is scaled down.
constexpr double kCellNameShare = 0.7;
constexpr double kSwitchAlpha = 1.0 / 255;
constexpr double kGlowAlpha = 0.5;
// The checkerboard of the local page, by its place on the page.
constexpr const char* kCellColours[CustomListState::kLocalPerPage] = {
    "blue", "purple", "purple", "blue", "blue", "purple", "purple", "blue", "blue", "purple"};

// Takes 1 to 6 and drops the direction: 2 and 5 both give remainder 1, which is ByPlays. The
// caller works out ascending or descending itself.
LevelSort SortOf(int sortType) {
    switch ((sortType - 1) % 3) {
        case 0:
            return LevelSort::ByRating;
        case 1:
            return LevelSort::ByPlays;
        default:
            return LevelSort::ByDate;
    }
}

}  // namespace

CustomListState::CustomListState(GameFrame& g, Community& community)
    : BaseState(g, State_CustomList), listMode(community.lastListMode), community_(community) {}

double CustomListState::Xf() const {
    return game.stage.Device().IsTablet() ? kTabletX : 1;
}
double CustomListState::Yf() const {
    return game.stage.Device().IsTablet() ? kTabletY : 1;
}
std::string CustomListState::Picture(const std::string& base) const {
    return ImageVariant(base, game.stage.Device());
}

// Creation order is drawing order here: the page layer comes after the backdrop and before the
// bars, arrows and dialogs, so a page built later still lies beneath them.
void CustomListState::Enter() {
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight(), cx = W / 2;
    Group* g = displayGroup.get();
    // 1.
    auto backdrop = Image::Create(g, "darkestbkgd01.png");
    backdrop->x = cx;
    backdrop->y = H / 2;
    for (double y : {0.2 * H, 0.6 * H}) {
        auto pole = Image::Create(g, "bgpole.png");
        pole->x = cx;
        pole->y = y;
    }
    auto screen = Image::Create(g, Picture("leveleditor_bigscreen"));
    screen->x = cx;
    screen->y = kGroupY * H;
    pageLayer_ = Group::Create(g);
    // 2.
    game.globals.customLevelBeaten = false;
    game.globals.lastChanceSave = false;
    // 3.
    BuildBars();
    // 4, 5.
    BuildButtons();
    // 6.
    modeSwitch = Rect::Create(g, 0.9 * W, 0.865 * H, 0.05 * W, 0.1 * H);
    modeSwitch->fill = kBlack;
    modeSwitch->alpha = kSwitchAlpha;
    modeSwitch->AddTapListener([this](const TapEvent&) {
        SwitchModes();
        return true;
    });
    // 7.
    CreateDialogs();
    // 8.
    if (listMode == 1) {
        // One back button serves both bars. BuildButtons puts it in the local bar, so opening on
        // the global list has to move it.
        globalNavbar->Insert(backButton->displayGroup);
        // The unused bar waits one bar height lower, below the screen's edge, where SlideBars
        // expects to find it.
        localNavbar->y = barHeight_;
        // Both arrows stay hidden until the reply tells which of them lead anywhere.
        prevSetButton->displayGroup->alpha = nextSetButton->displayGroup->alpha = 0;
        ShowActivity(true);
        // Fills in the default query on a first visit; otherwise the last one is sent again as it
        // was.
        if (!community_.lastSearchOptions) community_.lastSearchOptions = DefaultListTail();
        globalStartIndex = 1;
        showNextButton = true;
        // Kept as the last step, because without a server the failure is handled inside this call
        // and switches to the local list, which needs the bars and buttons in place.
        RequestPage(*community_.lastSearchOptions);
    } else {
        localNavbar->Insert(backButton->displayGroup);
        globalNavbar->y = barHeight_;
        PopulateScrollGroup();
    }
}

// Makes both bars with their pictures flush with the bottom edge. A bar group's y is then purely
// its slide offset: 0 is shown, barHeight_ is hidden.
void CustomListState::BuildBars() {
    const double H = game.stage.ContentHeight(), cx = game.stage.ContentWidth() / 2;
    for (auto [bar, base] : {std::pair{&localNavbar, "leveleditor_navbar_local"},
                             std::pair{&globalNavbar, "leveleditor_navbar_global"}}) {
        *bar = Group::Create(displayGroup.get());
        auto picture = Image::Create(bar->get(), Picture(base));
        picture->x = cx;
        picture->y = H - picture->Height() / 2;
        // The taller picture sets the distance, so either bar is fully off the screen after its
        // slide.
        barHeight_ = std::max(barHeight_, picture->Height());
    }
}

void CustomListState::BuildButtons() {
    WidgetContext ui{game.stage, game.music};
    const double W = game.stage.ContentWidth(), H = game.stage.ContentHeight();
    const double xf = Xf(), barY = H - 37 * Yf();
    auto button = [&](Group* parent, const std::string& normal, const std::string& pressed,
                      double x, double y, std::function<void()> action) {
        auto b = ImageButton::New(
            ui, parent, ui.Picture(normal),
            [action = std::move(action)](ImageButton&, const TouchEvent&) { action(); },
            ui.Picture(pressed));
        b->SetPos(x, y);
        return b;
    };
    // Counted whatever the editor can do: the editor's first-visit guide keys off it too.
    SaveFileText listing = ReadSaveFile(game.saves.dirs().Documents(kListingFile));
    // A missing or unreadable listing counts as having no levels, just like an empty one.
    const bool noLevels =
        listing.status != SaveFileText::Read || ParseListing(listing.text).empty();
    if (noLevels) game.globals.showEditorTutorial = true;
    // The new-level button leads to the editor, and shows only with it.
    if (game.factory.Has(State_LevelEditor)) {
        if (noLevels) {
            // Created before the button, so the glow lies behind it. Where it is not made, glowImg
            // stays null and Update skips it.
            glowImg = Image::Create(localNavbar.get(), "gumdrop_glow.png");
            glowImg->alpha = kGlowAlpha;
            glowImg->SetScale(xf);
            glowImg->x = 170 * xf;
            glowImg->y = barY;
        }
        newButton = button(localNavbar.get(), "btn_newlevel_off", "btn_newlevel_on", 170 * xf, barY,
                           [this] { NewLevel(); });
    }
    searchButton = button(globalNavbar.get(), "btn_search_off", "btn_search_on", 170 * xf, barY,
                          [this] { Search(); });
    sortButton = button(globalNavbar.get(), "btn_sort_off", "btn_sort_on", 250 * xf, barY,
                        [this] { Sort(); });
    backButton = button(localNavbar.get(), "btn_back_over", "btn_back_click", 90 * xf, barY,
                        [this] { game.states.PopState(); });
    // The arrows belong to the screen and not to a bar, so they stay in place when the bars slide
    // and serve both lists.
    const double arrowY = 0.372 * H + 20 * Yf();
    prevSetButton = button(displayGroup.get(), "btn_reverse_over", "btn_reverse_click", 0.06 * W,
                           arrowY, [this] { PrevSet(); });
    nextSetButton = button(displayGroup.get(), "btn_play_over", "btn_play_click", 0.94 * W, arrowY,
                           [this] { NextSet(); });
}

// The message names no path and goes out before the change of state, so the editor does not start
// on an earlier level's path.
void CustomListState::NewLevel() {
    game.SendMessage(Message("SetEditorLevelPath"));
    game.states.ChangeState(State_Loading, LoadingArgs{State_LevelEditor});
}

// Empties the page for both lists and can be called when nothing is shown. Rows get CleanUp before
// they are released; cells are plain groups and are just dropped.
void CustomListState::ClearPage() {
    if (objectGroup) objectGroup->Remove();
    objectGroup.reset();
    for (auto& row : rows) row->CleanUp();
    rows.clear();
    cells.clear();
}

void CustomListState::NewObjectGroup() {
    ClearPage();
    // In its layer beneath the bars, the arrows and the dialogs.
    objectGroup = Group::Create(pageLayer_.get());
    objectGroup->x = game.stage.ContentWidth() / 2;
    objectGroup->y = kGroupY * game.stage.ContentHeight();
}

void CustomListState::PopulateScrollGroup() {
    // 1.
    ClearPage();
    // Reset first, so that an unreadable file leaves a count of 0 and no next arrow.
    localLevelCount = 0;
    // 2.
    SaveFileText listing = ReadSaveFile(game.saves.dirs().Documents(kListingFile));
    if (listing.status == SaveFileText::Read) {
        NewObjectGroup();
        std::vector<ListingEntry> entries = ParseListing(listing.text);
        localLevelCount = static_cast<int>(entries.size());
        // 3.
        for (int k = 0; k < kLocalPerPage; ++k) {
            // localStartIndex counts from 1 and the vector from 0: a page starting at 11 takes its
            // first cell from index 10. Places past the last level stay empty.
            const int index = localStartIndex - 1 + k;
            if (index < 0 || index >= localLevelCount) continue;
            const ListingEntry& e = entries[index];
            // The line is rebuilt from the parsed entry, and it is what identifies the level to
            // the menu opened by a tap.
            AddLocalCell(k, NewListingLine(e.name, {e.isPlayable, e.isBeaten, e.isPublished}),
                         e.name);
        }
    }
    // 6.
    UpdateNavButtons();
}

// Places cell k in two columns, filled row by row around the page's centre. On a phone k = 5 gives
// x = 0.5 * 265 + 2 = 134.5 and y = (5 / 2 - 2) * 66 - 6 = -6; the integer division picks the row.
void CustomListState::AddLocalCell(int k, const std::string& line, const std::string& name) {
    const bool tablet = game.stage.Device().IsTablet();
    auto cell = Group::Create(objectGroup.get());
    auto picture =
        Image::Create(cell.get(), Picture(std::string("leveleditor_levelbtn_") + kCellColours[k]));
    auto label = Text::Create(cell.get(), name, 0, 0, "appleberry", 28);
    label->color = kBlack;
    // 4.
    const double room = kCellNameShare * picture->Width();
    // Long names shrink to fit, while short ones keep their size. A label of 300 in a room of 200
    // is scaled to two thirds.
    if (label->Width() > room) label->SetScale(room / label->Width());
    const double spacingX = tablet ? kTabletCellSpacingX : kCellSpacingX;
    const double spacingY = tablet ? kTabletCellSpacingY : kCellSpacingY;
    cell->x = (k % 2 - 0.5) * spacingX + 2;
    cell->y = (k / 2 - 2) * spacingY - (tablet ? 8 : 6);
    // 5.
    cell->AddTapListener([this, line](const TapEvent&) {
        // The listener keeps its own copy of the line, since the entries it came from are gone
        // once the page is built.
        OpenOwnLevel(line);
        return true;
    });
    cells.push_back(cell);
}

// Handles the three outcomes of a request: no value means it failed, an empty list means nothing
// lies at this index, and otherwise rows are built. A page shorter than kLevelsPerPage must be the
// last one, so it turns the next arrow off.
void CustomListState::PopulateScrollGroup(const std::optional<std::vector<LevelRecord>>& reply) {
    // 1.
    ShowActivity(false);
    NewObjectGroup();
    // 2.
    if (!reply) {
        Alert("Oops!", kConnectionTrouble);
        // A failure can arrive while the bars still slide towards the global list. SwitchModes
        // returns at once while midSwap is set, so the slide is cancelled and the flag cleared
        // before switching back.
        game.stage.GetTweens().Cancel(currentTransition);
        currentTransition = {};
        midSwap = false;
        // Back to the local list, whichever way the bars were going.
        if (listMode == 1) SwitchModes();
        return;
    }
    // 3.
    if (reply->empty()) {
        // Happens when the page before was exactly full and its next arrow led to nothing. The
        // index steps back one page and that page is requested again.
        if (globalStartIndex > 1) {
            globalStartIndex -= kLevelsPerPage;
            ShowActivity(true);
            RequestPage(BuildSearchString());
            // Must follow BuildSearchString, which sets the flag to true. A full page in the
            // coming reply leaves it false, so the arrow to the empty page stays hidden.
            showNextButton = false;
        } else {
            showNextButton = false;
            Alert("Oops!", "There were no results found matching your search request!");
        }
        UpdateNavButtons();
        return;
    }
    // 4.
    if (reply->size() < static_cast<size_t>(kLevelsPerPage)) showNextButton = false;
    const bool tablet = game.stage.Device().IsTablet();
    for (size_t n = 0; n < reply->size(); ++n) {
        // Counts from 1, so that row 3 sits at the centre: on a phone row 1 gets y = -2 * 66 - 4 =
        // -136 and row 3 gets -4.
        const int i = static_cast<int>(n) + 1;
        const LevelRecord& record = (*reply)[n];
        // The tap handler captures the record by value, because the reply does not live as long as
        // the row.
        auto row = LevelListing::New(
            objectGroup.get(), record, [this, record](const TapEvent&) { OpenServerLevel(record); },
            i % 2 == 0, tablet,
            [this](LevelListing& tapped) {
                // Stored as a weak pointer: the rows vector owns the row, and clearing the page
                // ends the link by itself.
                community_.currentLevelListing = tapped.shared_from_this();
            });
        row->SetPos(2, tablet ? (i - 3) * 66 * 1.5 - 8 : (i - 3) * 66 - 4);
        rows.push_back(row);
    }
    // 5.
    UpdateNavButtons();
}

void CustomListState::OpenOwnLevel(const std::string& line) {
    game.states.PushState(State_ListPause, ListPauseArgs{.isLocal = true, .listingLine = line});
}

void CustomListState::OpenServerLevel(const LevelRecord& record) {
    // The push carries just the id, so the name is left in Community for the screens that follow.
    community_.lastGlobalLevelName = record.name;
    game.states.PushState(State_ListPause, ListPauseArgs{.isLocal = false, .levelId = record.id});
}

// Starts a request and makes every earlier one stale by raising the generation. The callers show
// the spinner first; the reply handler takes it down.
void CustomListState::RequestPage(const std::string& tail) {
    const int generation = ++generation_;
    awaiting_ = true;
    if (!community_.server) {
        Log("custom levels: no game server in this run");
        awaiting_ = false;
        // Treated as a failed reply, and before this function returns, so callers must have their
        // own state set before they call.
        PopulateScrollGroup(std::nullopt);
        return;
    }
    // Guards `this`: the expired group is tested first, before generation_ or any other member is
    // read.
    std::weak_ptr<Group> alive = displayGroup;
    community_.server->ListLevels(
        tail, [this, alive, generation](std::optional<std::vector<LevelRecord>> reply) {
            // Only the newest request may build the page; an older one, or one for a global
            // list the player has left, is dropped.
            if (alive.expired() || generation != generation_) return;
            awaiting_ = false;
            if (listMode != 1) {
                ShowActivity(false);
                return;
            }
            PopulateScrollGroup(reply);
        });
}

void CustomListState::UpdateNavButtons() {
    // The arrows' alpha doubles as their enabled flag, which PrevSet and NextSet test for exactly
    // 1.
    bool prev = false, next = false;
    if (listMode == 0) {
        prev = localStartIndex > 1;
        // Compares the last place on the page with the count: at ten a page starting at 1, ten
        // levels give 10 < 10 and no arrow, while eleven give one.
        next = localStartIndex + kLocalPerPage - 1 < localLevelCount;
    } else {
        prev = globalStartIndex > 1;
        next = showNextButton;
    }
    prevSetButton->displayGroup->alpha = prev ? 1 : 0;
    nextSetButton->displayGroup->alpha = next ? 1 : 0;
}

void CustomListState::PrevSet() {
    if (prevSetButton->displayGroup->alpha != 1) return;
    if (listMode == 0) {
        localStartIndex -= kLocalPerPage;
        PopulateScrollGroup();
        return;
    }
    // Moved before BuildSearchString, which writes the start index into the query.
    globalStartIndex -= kLevelsPerPage;
    ShowActivity(true);
    RequestPage(BuildSearchString());
}

void CustomListState::NextSet() {
    // Ignores taps on a hidden arrow, which would otherwise step past the last page.
    if (nextSetButton->displayGroup->alpha != 1) return;
    if (listMode == 0) {
        localStartIndex += kLocalPerPage;
        PopulateScrollGroup();
        return;
    }
    globalStartIndex += kLevelsPerPage;
    ShowActivity(true);
    RequestPage(BuildSearchString());
}

// Changes list and starts the bars sliding at the same time, so the new page does not wait for
// them. The flag is released by the end of the slide or by a failed reply.
void CustomListState::SwitchModes() {
    // 1.
    if (midSwap) return;
    midSwap = true;
    if (listMode == 0) {
        // 2.
        listMode = 1;
        SlideBars(localNavbar, globalNavbar);
        ShowActivity(true);
        // Coming from the local list, the browser starts over with the default query and drops the
        // last search.
        community_.lastSearchOptions = DefaultListTail();
        globalStartIndex = 1;
        showNextButton = true;
        // Without a server this call already switches back to the local list before it returns.
        // The mode stored at the end is therefore read from listMode and not assumed to be 1.
        RequestPage(*community_.lastSearchOptions);
    } else {
        // 3. A page still on its way now belongs to no list.
        if (awaiting_) {
            // Raising the number makes the pending reply stale. That reply will then not hide the
            // spinner, so it is hidden here.
            ++generation_;
            awaiting_ = false;
            ShowActivity(false);
        }
        listMode = 0;
        localStartIndex = 1;
        SlideBars(globalNavbar, localNavbar);
        PopulateScrollGroup();
    }
    // 4.
    community_.lastListMode = listMode;
}

// Two tweens in a row: the old bar goes down, then the new one comes up. currentTransition always
// names the running one, so that Exit or a failed reply can cancel the chain at either stage.
void CustomListState::SlideBars(const std::shared_ptr<Group>& down,
                                const std::shared_ptr<Group>& upBar) {
    currentTransition = game.stage.GetTweens().To(
        down, {.y = barHeight_, .time = kBarSlideMs, .onComplete = [this, upBar] {
                   // The back button changes bars while both are down, so the move is not seen.
                   upBar->Insert(backButton->displayGroup);
                   currentTransition = game.stage.GetTweens().To(
                       upBar, {.y = 0, .time = kBarSlideMs, .onComplete = [this] {
                                   currentTransition = {};
                                   midSwap = false;
                               }});
               }});
}

// Turns the dialog choices and the start index into a query tail and remembers it for the next
// visit. It also assumes a further page exists, until a short or empty reply says otherwise.
std::string CustomListState::BuildSearchString() {
    showNextButton = true;
    LevelListQuery query{.from = globalStartIndex};
    if (searchType == 2 || searchType == 3) {
        query.search = searchType == 2 ? LevelSearch::ByName : LevelSearch::ByAuthor;
        query.text = searchString;
    }
    // 2 asks for plays ascending and 5 for plays descending; 0 leaves the query's own default
    // order.
    if (sortType >= 1 && sortType <= 6) {
        query.sort = SortOf(sortType);
        query.ascending = sortType <= 3;
    }
    community_.lastSearchOptions = BuiltListTail(query);
    return *community_.lastSearchOptions;
}

void CustomListState::Update(double dt) {
    // Scaled by the elapsed time, so the glow turns at the same speed at any frame rate.
    if (glowImg) glowImg->rotation += kGlowDegreesPerSecond * dt;
}

bool CustomListState::HandleKeyEvent(const KeyEvent& event) {
    // Acts on release alone, so one press closes one screen. All keys are reported as handled,
    // including those that do nothing here.
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    return true;
}

void CustomListState::Exit() {
    // The native field is taken down by its own call, as in the search dialog, where it is shown
    // apart from the group.
    if (searchField) searchField->Remove();
    searchField.reset();
    // A page still on its way would leave the spinner up over the next screen.
    ++generation_;
    // The raised generation silences the pending reply, which would have hidden the spinner.
    if (awaiting_) ShowActivity(false);
    // The slide's callbacks use `this` and the back button, so the slide must stop before the
    // buttons are released.
    game.stage.GetTweens().Cancel(currentTransition);
    for (auto& row : rows) row->CleanUp();
    rows.clear();
    for (auto* b :
         {&prevSetButton, &nextSetButton, &searchButton, &sortButton, &newButton, &backButton}) {
        // newButton is null where the factory has no editor state, hence the check.
        if (*b) (*b)->CleanUp();
        b->reset();
    }
    for (auto* b : {&searchOk, &sortOk}) {
        if (*b) (*b)->CleanUp();
        b->reset();
    }
    BaseState::Exit();
}

// Does nothing where the platform offers no native UI, so callers need no check of their own.
void CustomListState::ShowActivity(bool shown) {
    if (game.services.nativeUi) game.services.nativeUi->Activity().SetShown(shown);
}

void CustomListState::Alert(const std::string& title, const std::string& message) {
    if (game.services.alerts) game.services.alerts->Show(title, message, {"OK"});
}

}  // namespace pibbet
