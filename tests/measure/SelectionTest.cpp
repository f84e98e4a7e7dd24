// The fuel and display menu actions: the three visible states of the window, the order of
// check marks and repaint, and what a fuel action leaves alone.
#include "measure/Selection.h"

#include "Fakes.h"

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

// Every action in a test works on the same state, view and graph, so effects add up from one to
// the next. Googletest builds a new fixture for each test, and nothing carries over between tests.
class Selection : public testing::Test
{
protected:
    // The window's start-up: defaults and marks, then the two clicks.
    void StartUp()
    {
        state.FuelType = kFuelPetrol;
        state.DisplayMode = kDisplayAfr;
        view.SetChecked(MenuItem::Petrol2, true);
        view.SetChecked(MenuItem::Methanol1, false);
        view.SetChecked(MenuItem::Propane1, false);
        view.SetChecked(MenuItem::AirFuelRatio1, true);
        view.SetChecked(MenuItem::Lambda1, false);
        // The display click finds petrol already stored, so it may show the air/fuel-ratio labels;
        // the petrol click then shows them whatever the display type. The display click also
        // repaints, which tests that count repaints have to discount.
        Run({Action::AirFuelRatio, Action::Petrol});
    }

    // Actions run in list order, and the order matters: a later action sees the fuel and display
    // type the earlier ones left in `state`.
    void Run(const std::vector<Action> &actions)
    {
        for (Action a : actions) {
            switch (a) {
            case Action::Petrol:
                SelectFuel(kFuelPetrol, state, view);
                break;
            case Action::Methanol:
                SelectFuel(kFuelMethanol, state, view);
                break;
            case Action::Propane:
                SelectFuel(kFuelPropane, state, view);
                break;
            case Action::AirFuelRatio:
                // Only the display actions are given the graph; the fuel actions have no canvas to
                // repaint.
                SelectDisplay(kDisplayAfr, state, view, graph);
                break;
            case Action::Lambda:
                SelectDisplay(kDisplayLambda, state, view, graph);
                break;
            }
        }
    }

    MonitorState state;
    FakeView view;
    RecordingCanvas graph;
};

// The menu check marks have no fields here, because the test derives them from `fuel` and
// `display`.
struct VisibleState
{
    std::int32_t fuel;
    std::int32_t display;
    bool afrScale;
    bool lambdaScale;
    const char *fuelLabel;
    bool fuelLabelVisible;
    const char *quantityLabel;
    const char *graphYLabel;
    bool lambdaPic;
    bool fuelMenu;
};

// Three rows end here: start-up alone, petrol to lambda and back, and the methanol round trip
// finished by a petrol click. Sharing one value states that these paths are indistinguishable at
// the end.
constexpr VisibleState kAfrPetrol{kFuelPetrol, kDisplayAfr,      true,  false, "Petrol/Gasoline",
                                  true,        "Air Fuel Ratio", "AFR", false, true};

struct Transition
{
    const char *name;
    std::vector<Action> actions; // after start-up
    VisibleState expect;
};

// In a row such as PropaneThenLambda the propane click hides the air/fuel-ratio labels and sets
// the caption, then lambda hides the caption but keeps its text. So the caption is expected as
// "Propane/LPG" with its visibility false.
const Transition kTransitions[] = {
    {"StartUp", {}, kAfrPetrol},
    {"Methanol",
     {Action::Methanol},
     {kFuelMethanol, kDisplayAfr, false, false, "Methanol/Alcohol", true, "Air Fuel Ratio", "AFR",
      false, true}},
    {"Propane",
     {Action::Propane},
     {kFuelPropane, kDisplayAfr, false, false, "Propane/LPG", true, "Air Fuel Ratio", "AFR", false,
      true}},
    {"Lambda",
     {Action::Lambda},
     {kFuelPetrol, kDisplayLambda, false, true, "Petrol/Gasoline", false, "   Lambda", " ", true,
      false}},
    {"PropaneThenLambda",
     {Action::Propane, Action::Lambda},
     {kFuelPropane, kDisplayLambda, false, true, "Propane/LPG", false, "   Lambda", " ", true,
      false}},
    {"PetrolLambdaBack", {Action::Lambda, Action::AirFuelRatio}, kAfrPetrol},
    // Back from lambda with methanol kept: no scale labels at all, yet the axis says AFR.
    {"MethanolLambdaBack",
     {Action::Methanol, Action::Lambda, Action::AirFuelRatio},
     {kFuelMethanol, kDisplayAfr, false, false, "Methanol/Alcohol", true, "Air Fuel Ratio", "AFR",
      false, true}},
    {"MethanolLambdaBackPetrol",
     {Action::Methanol, Action::Lambda, Action::AirFuelRatio, Action::Petrol},
     kAfrPetrol},
};

// Googletest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of `Transition`. Without it a failure would show the raw bytes of the row.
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
    EXPECT_EQ(state.FuelType, e.fuel);
    EXPECT_EQ(state.DisplayMode, e.display);
    // One fuel value settles all three marks, so a stale mark fails too: after propane the
    // expected values are false, false, true.
    EXPECT_EQ(view.Checked(MenuItem::Petrol2), e.fuel == kFuelPetrol);
    EXPECT_EQ(view.Checked(MenuItem::Methanol1), e.fuel == kFuelMethanol);
    EXPECT_EQ(view.Checked(MenuItem::Propane1), e.fuel == kFuelPropane);
    EXPECT_EQ(view.Checked(MenuItem::AirFuelRatio1), e.display == kDisplayAfr);
    EXPECT_EQ(view.Checked(MenuItem::Lambda1), e.display == kDisplayLambda);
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
                         [](const testing::TestParamInfo<Transition> &info) {
                             // Googletest needs these names to be unique and made of letters,
                             // digits and underscores, so the names in the table must keep to
                             // that.
                             return std::string(info.param.name);
                         });

// The paint handler draws the grid of the checked display item, so the marks must be in
// place when the repaint runs; a display action repaints also when its item is checked.
TEST_F(Selection, DisplayActionRepaintsWithTheMarksAlreadySet)
{
    StartUp();
    struct Seen
    {
        bool afrChecked;
        bool lambdaChecked;
        std::int32_t displayMode;
    };
    std::vector<Seen> seen;
    // Installed after StartUp, so the repaint from its display click is not recorded. The handler
    // refers to the local `seen`, so no repaint may follow the end of this test body.
    graph.onPaint = [&] {
        seen.push_back({view.Checked(MenuItem::AirFuelRatio1), view.Checked(MenuItem::Lambda1),
                        state.DisplayMode});
    };
    graph.repaints = 0;

    Run({Action::Lambda, Action::Lambda, Action::AirFuelRatio, Action::AirFuelRatio});

    // These must be assertions that stop the test, since the loop below indexes four entries.
    ASSERT_EQ(graph.repaints, 4);
    ASSERT_EQ(seen.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Entries 0 and 1 come from the two lambda clicks, 2 and 3 from the two air/fuel-ratio
        // clicks. The second of each pair is the click on an item already checked.
        const bool lambda = i < 2;
        EXPECT_EQ(seen[i].lambdaChecked, lambda) << i;
        EXPECT_EQ(seen[i].afrChecked, !lambda) << i;
        EXPECT_EQ(seen[i].displayMode, lambda ? kDisplayLambda : kDisplayAfr) << i;
    }
}

// A fuel action touches only the fuel's own marks, caption and air/fuel-ratio labels.
TEST_F(Selection, FuelActionLeavesDisplayAlone)
{
    // Each field is tried with both values, so an action that forced it to a fixed one would fail
    // in one of the passes. StartUp is not called, which keeps the repaint count at zero from the
    // beginning.
    for (bool lambdaLabels : {false, true}) {
        view.lambdaScaleVisible = lambdaLabels;
        view.lambdaPicVisible = lambdaLabels;
        view.fuelTypeLabelVisible = !lambdaLabels;
        view.fuelMenuEnabled = !lambdaLabels;
        // Marker texts that differ from the captions in the table, so any overwriting shows.
        view.quantityLabel = "q";
        view.graphYLabel = "y";
        view.SetChecked(MenuItem::Lambda1, lambdaLabels);
        state.DisplayMode = lambdaLabels ? kDisplayLambda : kDisplayAfr;

        // Petrol comes last because methanol and propane hide the air/fuel-ratio labels, and the
        // final check needs them shown again, even in the pass with lambda display.
        Run({Action::Methanol, Action::Propane, Action::Petrol});

        EXPECT_EQ(graph.repaints, 0);
        EXPECT_EQ(view.lambdaScaleVisible, lambdaLabels);
        EXPECT_EQ(view.lambdaPicVisible, lambdaLabels);
        EXPECT_EQ(view.fuelTypeLabelVisible, !lambdaLabels);
        EXPECT_EQ(view.fuelMenuEnabled, !lambdaLabels);
        EXPECT_EQ(view.quantityLabel, "q");
        EXPECT_EQ(view.graphYLabel, "y");
        EXPECT_EQ(view.Checked(MenuItem::Lambda1), lambdaLabels);
        EXPECT_EQ(state.DisplayMode, lambdaLabels ? kDisplayLambda : kDisplayAfr);
        // Petrol shows its labels without looking at the display type.
        EXPECT_TRUE(view.afrScaleVisible);
    }
}

// "Air Fuel Ratio" shows the air/fuel-ratio labels for petrol only; for another fuel it
// leaves them as they are, shown or hidden.
TEST_F(Selection, AirFuelRatioLeavesTheLabelsOfAnotherFuel)
{
    // Set directly rather than by a fuel action, which would change the labels itself.
    state.FuelType = kFuelPropane;
    for (bool shown : {true, false}) {
        view.afrScaleVisible = shown;
        Run({Action::AirFuelRatio});
        EXPECT_EQ(view.afrScaleVisible, shown);
    }
    state.FuelType = kFuelPetrol;
    // Hidden first, so that only the action can make the check below pass.
    view.afrScaleVisible = false;
    Run({Action::AirFuelRatio});
    EXPECT_TRUE(view.afrScaleVisible);
}

} // namespace
} // namespace uego::test
