// The activity indicator: a spinner over the screen while the game waits for the network
// or the store; touches are held off while it shows.
#pragma once

#include <memory>

namespace pibbet {

class Group;
class Stage;

class ActivityIndicator {
public:
    virtual ~ActivityIndicator() = default;
    virtual void SetShown(bool shown) = 0;
    virtual bool IsShown() const = 0;
};

class StageActivityIndicator : public ActivityIndicator {
public:
    StageActivityIndicator(Stage& stage, std::shared_ptr<Group> layer);
    ~StageActivityIndicator() override;
    void SetShown(bool shown) override;
    bool IsShown() const override { return group_ != nullptr; }
    // Turns the spinner; the owner calls it every frame.
    void Update(double nowMs);

private:
    Stage& stage_;
    std::shared_ptr<Group> layer_;
    std::shared_ptr<Group> group_;
    std::shared_ptr<Group> ring_;
};

}  // namespace pibbet
