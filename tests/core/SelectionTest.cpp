// The fuel and display menu actions: the three visible states of the window, the order of
// check marks and repaint, and what a fuel action leaves alone.
#include "Fakes.h"
#include "Monitor.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace uego::test {
namespace {

enum class Action
{
    Petrol,
    Methanol,
    Propane,
    AirFuelRatio,
    Lambda,
};

class Selection : public testing::Test
{
protected:
    // The window's start-up: defaults and marks, then the two choices.
    void StartUp() { monitor.Start(); }

    void Run(const std::vector<Action> &actions)
    {
        for (Action a : actions) {
            switch (a) {
            case Action::Petrol:
                monitor.OnFuelChosen(Fuel::Petrol);
                break;
            case Action::Methanol:
                monitor.OnFuelChosen(Fuel::Methanol);
                break;
            case Action::Propane:
                monitor.OnFuelChosen(Fuel::Propane);
                break;
            case Action::AirFuelRatio:
                monitor.OnDisplayChosen(DisplayMode::AirFuelRatio);
                break;
            case Action::Lambda:
                monitor.OnDisplayChosen(DisplayMode::Lambda);
                break;
            }
        }
    }

    MonitorRig<> rig;
    Monitor &monitor = rig.monitor;
    FakeView &view = rig.view;
    RecordingCanvas &graph = rig.canvas;
};

struct VisibleState
{
    Fuel fuel;
    DisplayMode display;
    bool afrScale;
    bool lambdaScale;
    const char *fuelLabel;
    bool fuelLabelVisible;
    const char *quantityLabel;
    const char *graphYLabel;
    bool lambdaPic;
    bool fuelMenu;
};

constexpr VisibleState kAfrPetrol{
    Fuel::Petrol, DisplayMode::AirFuelRatio, true,  false, "Petrol/Gasoline",
    true,         "Air Fuel Ratio",          "AFR", false, true};

struct Transition
{
    const char *name;
    std::vector<Action> actions; // after start-up
    VisibleState expect;
};

const Transition kTransitions[] = {
    {"StartUp", {}, kAfrPetrol},
    {"Methanol",
     {Action::Methanol},
     {Fuel::Methanol, DisplayMode::AirFuelRatio, false, false, "Methanol/Alcohol", true,
      "Air Fuel Ratio", "AFR", false, true}},
    {"Propane",
     {Action::Propane},
     {Fuel::Propane, DisplayMode::AirFuelRatio, false, false, "Propane/LPG", true, "Air Fuel Ratio",
      "AFR", false, true}},
    {"Lambda",
     {Action::Lambda},
     {Fuel::Petrol, DisplayMode::Lambda, false, true, "Petrol/Gasoline", false, "   Lambda", " ",
      true, false}},
    {"PropaneThenLambda",
     {Action::Propane, Action::Lambda},
     {Fuel::Propane, DisplayMode::Lambda, false, true, "Propane/LPG", false, "   Lambda", " ", true,
      false}},
    {"PetrolLambdaBack", {Action::Lambda, Action::AirFuelRatio}, kAfrPetrol},
    // Back from lambda with methanol kept: no scale labels at all, yet the axis says AFR.
    {"MethanolLambdaBack",
     {Action::Methanol, Action::Lambda, Action::AirFuelRatio},
     {Fuel::Methanol, DisplayMode::AirFuelRatio, false, false, "Methanol/Alcohol", true,
      "Air Fuel Ratio", "AFR", false, true}},
    {"MethanolLambdaBackPetrol",
     {Action::Methanol, Action::Lambda, Action::AirFuelRatio, Action::Petrol},
     kAfrPetrol},
};

void PrintTo(const Transition &t, std::ostream *os)
{
    *os << t.name;
}

class SelectionTransitions : public Selection, public testing::WithParamInterface<Transition>
{
};

TEST_P(SelectionTransitions, EndsInTheVisibleState)
{
    StartUp();
    Run(GetParam().actions);

    const VisibleState &e = GetParam().expect;
    EXPECT_EQ(monitor.CurrentUnits().fuel, e.fuel);
    EXPECT_EQ(monitor.CurrentUnits().display, e.display);
    EXPECT_EQ(view.FuelChecked(Fuel::Petrol), e.fuel == Fuel::Petrol);
    EXPECT_EQ(view.FuelChecked(Fuel::Methanol), e.fuel == Fuel::Methanol);
    EXPECT_EQ(view.FuelChecked(Fuel::Propane), e.fuel == Fuel::Propane);
    EXPECT_EQ(view.DisplayChecked(DisplayMode::AirFuelRatio),
              e.display == DisplayMode::AirFuelRatio);
    EXPECT_EQ(view.DisplayChecked(DisplayMode::Lambda), e.display == DisplayMode::Lambda);
    EXPECT_EQ(view.afrScaleVisible, e.afrScale);
    EXPECT_EQ(view.lambdaScaleVisible, e.lambdaScale);
    EXPECT_EQ(view.fuelTypeLabel, e.fuelLabel);
    EXPECT_EQ(view.fuelTypeLabelVisible, e.fuelLabelVisible);
    EXPECT_EQ(view.quantityLabel, e.quantityLabel);
    EXPECT_EQ(view.graphYLabel, e.graphYLabel);
    EXPECT_EQ(view.lambdaPicVisible, e.lambdaPic);
    EXPECT_EQ(view.fuelMenuEnabled, e.fuelMenu);
}

INSTANTIATE_TEST_SUITE_P(Menus, SelectionTransitions, testing::ValuesIn(kTransitions),
                         [](const testing::TestParamInfo<Transition> &tested) {
                             return std::string(tested.param.name);
                         });

// The marks and the display type are in place when the repaint runs, so the paint handler
// draws the grid of the chosen display type; a display action repaints also when its item is
// checked.
TEST_F(Selection, DisplayActionRepaintsWithTheMarksAlreadySet)
{
    StartUp();
    struct Seen
    {
        bool afrChecked;
        bool lambdaChecked;
        DisplayMode displayMode;
    };
    std::vector<Seen> seen;
    graph.onPaint = [&] {
        seen.push_back({view.DisplayChecked(DisplayMode::AirFuelRatio),
                        view.DisplayChecked(DisplayMode::Lambda), monitor.CurrentUnits().display});
    };
    graph.repaints = 0;

    Run({Action::Lambda, Action::Lambda, Action::AirFuelRatio, Action::AirFuelRatio});

    ASSERT_EQ(graph.repaints, 4);
    ASSERT_EQ(seen.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const bool lambda = i < 2;
        EXPECT_EQ(seen[i].lambdaChecked, lambda) << i;
        EXPECT_EQ(seen[i].afrChecked, !lambda) << i;
        EXPECT_EQ(seen[i].displayMode, lambda ? DisplayMode::Lambda : DisplayMode::AirFuelRatio)
            << i;
    }
}

// A fuel action touches only the fuel's own marks, caption and air/fuel-ratio labels.
TEST_F(Selection, FuelActionLeavesDisplayAlone)
{
    for (bool lambdaLabels : {false, true}) {
        view.lambdaScaleVisible = lambdaLabels;
        view.lambdaPicVisible = lambdaLabels;
        view.fuelTypeLabelVisible = !lambdaLabels;
        view.fuelMenuEnabled = !lambdaLabels;
        view.quantityLabel = "q";
        view.graphYLabel = "y";
        monitor.OnDisplayChosen(lambdaLabels ? DisplayMode::Lambda : DisplayMode::AirFuelRatio);
        view.lambdaScaleVisible = lambdaLabels;
        view.lambdaPicVisible = lambdaLabels;
        view.fuelTypeLabelVisible = !lambdaLabels;
        view.fuelMenuEnabled = !lambdaLabels;
        view.quantityLabel = "q";
        view.graphYLabel = "y";
        graph.repaints = 0;

        Run({Action::Methanol, Action::Propane, Action::Petrol});

        EXPECT_EQ(graph.repaints, 0);
        EXPECT_EQ(view.lambdaScaleVisible, lambdaLabels);
        EXPECT_EQ(view.lambdaPicVisible, lambdaLabels);
        EXPECT_EQ(view.fuelTypeLabelVisible, !lambdaLabels);
        EXPECT_EQ(view.fuelMenuEnabled, !lambdaLabels);
        EXPECT_EQ(view.quantityLabel, "q");
        EXPECT_EQ(view.graphYLabel, "y");
        EXPECT_EQ(view.DisplayChecked(DisplayMode::Lambda), lambdaLabels);
        EXPECT_EQ(monitor.CurrentUnits().display,
                  lambdaLabels ? DisplayMode::Lambda : DisplayMode::AirFuelRatio);
        // Petrol shows its labels without looking at the display type.
        EXPECT_TRUE(view.afrScaleVisible);
    }
}

// "Air Fuel Ratio" shows the air/fuel-ratio labels for petrol only; for another fuel it
// leaves them as they are, shown or hidden.
TEST_F(Selection, AirFuelRatioLeavesTheLabelsOfAnotherFuel)
{
    monitor.OnFuelChosen(Fuel::Propane);
    for (bool shown : {true, false}) {
        view.afrScaleVisible = shown;
        Run({Action::AirFuelRatio});
        EXPECT_EQ(view.afrScaleVisible, shown);
    }
    monitor.OnFuelChosen(Fuel::Petrol);
    view.afrScaleVisible = false;
    Run({Action::AirFuelRatio});
    EXPECT_TRUE(view.afrScaleVisible);
}

} // namespace
} // namespace uego::test
