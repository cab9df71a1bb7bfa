// The editor's first-time tour: eleven steps, each showing one gesture with animated hands,
// a turning glow on the control it wants, and captions at its start and end. What each step
// lets the player do is TourGates; the editor asks the tour to advance when a step is done.
#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace pibbet {

class Group;
class Image;
class ImageButton;
class LevelEditorState;

// Where a hand of a step stands after t seconds of its stroke.
struct HandPose {
    double x = 0, y = 0;
    double rotation = 0;
    bool mirrored = false;
    double alpha = 1;
};
// The step's hands (one, or two for the pinch and the pan) at time t.
std::vector<HandPose> HandPoses(int step, double t, double width, double height, bool tablet);
// Seconds after which a step's stroke starts again.
double HandPeriod(int step);

// One step of the tour: its hands in their own group over the editor.
class EditorTutorial {
public:
    static constexpr int TutorialCount = 11;
    EditorTutorial(Group& parent, int step, bool tablet);
    ~EditorTutorial();
    void Update(double dt);

    int index;
    std::shared_ptr<Group> displayGroup;
    std::shared_ptr<Image> hand, handTwo;
    double handTimer = 0;

private:
    void PlaceHands();
    bool tablet_;
};

// The tour as the editor runs it: the step, the glow, the skip button and the captions.
class EditorTour {
public:
    explicit EditorTour(LevelEditorState& editor);
    ~EditorTour();
    // Step 1: the glow on the peg tool, the skip button, the opening caption.
    void Start();
    // To the next step, or the end of the tour (the closing caption after step 11).
    void Advance();
    // Ends at once, without the closing caption.
    void Skip();
    void Update(double dt);
    bool Running() const { return tutorial != nullptr; }

    std::unique_ptr<EditorTutorial> tutorial;
    std::shared_ptr<Image> glowImg;
    std::shared_ptr<ImageButton> skipBtn;
    std::shared_ptr<Group> tutLabel;

private:
    std::shared_ptr<Group> Caption(const char* first, const char* second, double boxTop);
    void FadeOutLabel();
    void PlaceGlow(int step);
    // Puts a tool button in front of the others, or back among them.
    void RaiseTool(int tool, bool front);

    LevelEditorState& editor_;
};

}  // namespace pibbet
