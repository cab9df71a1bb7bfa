// The dressing room's wardrobe: a window showing the spider in the worn colour and hat, and
// arrows that step through the owned hats and colours. Every step is worn at once.
#pragma once

#include <memory>
#include <vector>

#include "platform/display.h"
#include "widgets/widget_context.h"

namespace pibbet {

class ImageButton;
class Player;

class HatWidget {
public:
    static constexpr double kSlideMs = 400;

    struct Preview {
        std::shared_ptr<Image> image;
        int id;               // catalogue id
        double wornX, wornY;  // where it stands when worn
    };

    // The widget's origin is (0, 0) of parent until SetPos.
    HatWidget(const WidgetContext& ui, Group* parent, Player& player);

    void CleanUp();
    void SetPos(double x, double y);
    void SetPrevHat();
    void SetNextHat();
    void SetPrevColor();
    void SetNextColor();

    std::shared_ptr<Image> box;  // the frame
    std::vector<Preview> colorList, hatList;
    int currentColor = 1, currentHat = 1;  // 1-based positions in the lists
    std::shared_ptr<Group> displayGroup;
    std::vector<std::shared_ptr<ImageButton>> arrows;  // previous hat, next hat, previous
                                                       // colour, next colour

private:
    // Slides the current preview out to the side `dir` (+1 right) and the next one in from
    // the other side; returns the new position.
    int Step(std::vector<Preview>& list, int current, int dir);

    WidgetContext ui_;
    Player& player_;
};

}  // namespace pibbet
