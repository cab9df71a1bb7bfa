// The browser's search and sort dialogs, over the global list.
#include "community/custom_list_state.h"
#include "frame/game_frame.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "widgets/check_box.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

constexpr double kBackdropAlpha = 1.0 / 255;  // unseen, yet it takes every touch

}  // namespace

// Makes the shared frame of both dialogs, hidden at first. The backdrop is created before the
// window, so it lies beneath it and catches what misses the window; the caller adds its controls
// on top.
std::shared_ptr<Group> CustomListState::NewDialog() {
    Stage& stage = game.stage;
    auto dialog = Group::Create(displayGroup.get());
    // Uses the visible width from the screen's origin, not the content width, so the side margins
    // of a wider screen are covered too.
    auto backdrop = Rect::Create(dialog.get(), stage.ScreenOriginX(), 0, stage.VisibleWidth(),
                                 stage.ContentHeight());
    backdrop->fill = kBlack;
    backdrop->alpha = kBackdropAlpha;
    backdrop->AddTouchListener([](const TouchEvent&) { return true; });
    backdrop->AddTapListener([](const TapEvent&) { return true; });
    auto window = Image::Create(dialog.get(), Picture("emptywindow"));
    window->x = stage.ContentWidth() / 2;
    window->y = stage.ContentHeight() / 2;
    dialog->isVisible = false;
    return dialog;
}

// Builds both dialogs once and leaves them hidden. They are shown and hidden again, not remade, so
// the checked boxes and the typed text last from one opening to the next.
void CustomListState::CreateDialogs() {
    WidgetContext ui{game.stage, game.music};
    const double W = game.stage.ContentWidth(), H = game.stage.ContentHeight();
    const double xf = Xf(), yf = Yf();
    const bool tablet = game.stage.Device().IsTablet();
    // Positions are given in phone units and scaled here: (100, 250) becomes (142, 400) on a
    // tablet with factors 1.42 and 1.6.
    auto box = [&](Group* dialog, bool checked, const char* label, double x, double y) {
        auto b = CheckBox::New(ui, dialog, checked, label);
        b->SetPos(x * xf, y * yf);
        return b;
    };
    auto ok = [&](Group* dialog, std::function<void()> close) {
        auto b = TextButton::New(
            ui, dialog, "OK",
            [close = std::move(close)](TextButton&, const TouchEvent&) { close(); },
            TextButton::Align_Right);
        b->SetPos(W - 75 * xf, H - 160 * yf);
        return b;
    };

    searchDlg = NewDialog();
    if (NativeUi* native = game.services.nativeUi) {
        searchField = native->Fields().Create(100 * xf, 130 * yf, W - 200 * xf, 40 * yf, "system",
                                              tablet ? 32 : 22);
        // The field is hidden on its own, as it is not made inside the dialog's group; Search and
        // CloseSearchDlg must switch both together.
        searchField->SetVisible(false);
    }
    nameBox = box(searchDlg.get(), false, "Level Name", 100, 250);
    authorBox = box(searchDlg.get(), false, "Author", 400, 250);
    // Each box is told of its rivals separately, so every group needs the relation set from all
    // its sides.
    nameBox->RelateCheckBoxes({authorBox});
    authorBox->RelateCheckBoxes({nameBox});
    searchOk = ok(searchDlg.get(), [this] { CloseSearchDlg(); });

    sortDlg = NewDialog();
    ratingBox = box(sortDlg.get(), false, "Rating", 100, 120);
    playsBox = box(sortDlg.get(), false, "Play Count", 100, 220);
    // Date and descending start checked, so an untouched sort dialog closes with sortType 6.
    dateBox = box(sortDlg.get(), true, "Create Date", 100, 320);
    ratingBox->RelateCheckBoxes({playsBox, dateBox});
    playsBox->RelateCheckBoxes({ratingBox, dateBox});
    dateBox->RelateCheckBoxes({ratingBox, playsBox});
    ascendingBox = box(sortDlg.get(), false, "Ascending", 400, 120);
    descendingBox = box(sortDlg.get(), true, "Descending", 400, 220);
    ascendingBox->RelateCheckBoxes({descendingBox});
    descendingBox->RelateCheckBoxes({ascendingBox});
    sortOk = ok(sortDlg.get(), [this] { CloseSortDlg(); });
}

// Clears the page before the dialog opens; the request made on closing fills it again.
void CustomListState::Search() {
    ClearPage();
    searchDlg->isVisible = true;
    searchDlg->ToFront();
    if (searchField) searchField->SetVisible(true);
}

void CustomListState::Sort() {
    ClearPage();
    sortDlg->isVisible = true;
    sortDlg->ToFront();
}

void CustomListState::CloseSearchDlg() {
    searchDlg->isVisible = false;
    if (searchField) searchField->SetVisible(false);
    searchString = searchField ? searchField->GetText() : "";
    // 2 searches by name and 3 by author. With neither box checked it is 0, and BuildSearchString
    // leaves the typed text out of the query.
    searchType = nameBox->checked ? 2 : authorBox->checked ? 3 : 0;
    ShowActivity(true);
    RequestPage(BuildSearchString());
}

void CustomListState::CloseSortDlg() {
    sortDlg->isVisible = false;
    // 4 to 6 mean rating, plays and date in descending order; three less is the same key
    // ascending. "Play Count" with "Ascending" gives 5 - 3 = 2.
    sortType = ratingBox->checked ? 4 : playsBox->checked ? 5 : dateBox->checked ? 6 : 0;
    // Only a checked "Ascending" turns the order round.
    if (sortType != 0 && ascendingBox->checked) sortType -= 3;
    // The spinner goes up before the request. Without a server the request fails within the call
    // and hides the spinner, so the reverse order would leave it showing.
    ShowActivity(true);
    RequestPage(BuildSearchString());
}

}  // namespace pibbet
