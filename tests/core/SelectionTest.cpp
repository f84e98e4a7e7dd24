// The fuel and display menu actions: the visible states of the window, the order of check
// marks and the graph's restart, and what a fuel action leaves alone.
#include "Fakes.h"
#include "Fuels.h"
#include "Monitor.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace uego::test {
namespace {

// Drives a monitor through lists of menu actions and compares the fake view and the recording
// canvas with what the user should then see. Each Transition pairs its actions with the
// VisibleState expected after them; perform turns an action into a monitor call, and one
// parameterised test runs the whole table. The other tests use the same fixture directly for what
// an end state can't show, such as graph clears and labels left alone. startUp has to run before
// the actions, since the expected states build on the defaults it sets.
enum class Action
{
    Petrol,
    Methanol,
    Propane,
    E85,
    Cng,
    OtherGiven, // "Other…", and 12.5 given
    AirFuelRatio,
    Lambda,
};

class Selection : public testing::Test
{
protected:
    // The window's start-up: defaults and marks, then the two choices.
    void startUp() { m_monitor.start(); }

    // Runs the actions in order on one monitor, so each sees the state the earlier ones left. The
    // switch has no default: an action added to the enum without a case here would do nothing, and
    // its test would compare an unchanged window.
    void perform(const std::vector<Action> &actions)
    {
        for (Action a : actions) {
            switch (a) {
            case Action::Petrol:
                m_monitor.onFuelChosen(Fuel::Petrol);
                break;
            case Action::Methanol:
                m_monitor.onFuelChosen(Fuel::Methanol);
                break;
            case Action::Propane:
                m_monitor.onFuelChosen(Fuel::Propane);
                break;
            case Action::E85:
                m_monitor.onFuelChosen(Fuel::E85);
                break;
            case Action::Cng:
                m_monitor.onFuelChosen(Fuel::Cng);
                break;
            case Action::OtherGiven:
                // The ratio has to agree with the "Other (12.5:1)" captions expected in the table
                // below.
                m_monitor.onFuelChosen(FuelChoice::other(12.5));
                break;
            case Action::AirFuelRatio:
                m_monitor.onDisplayChosen(DisplayMode::AirFuelRatio);
                break;
            case Action::Lambda:
                m_monitor.onDisplayChosen(DisplayMode::Lambda);
                break;
            }
        }
    }

    // Must stay the first member: members are initialised in the order of their declaration, and
    // the three references below bind to parts of this rig.
    MonitorRig<> m_rig;
    Monitor &m_monitor = m_rig.monitor;
    FakeView &m_view = m_rig.view;
    RecordingCanvas &m_graph = m_rig.canvas;
};

// The table fills this by position, so the order of the fields matters: two neighbouring bools
// swapped would still compile and quietly change what is expected.
struct VisibleState
{
    Fuel fuel;
    DisplayMode display;
    // True only for petrol shown as air/fuel ratio; another fuel or the lambda display turns it
    // off.
    bool afrScale;
    bool lambdaScale;
    // Compared even when the caption is hidden: in lambda the text still names the chosen fuel.
    const char *fuelLabel;
    bool fuelLabelVisible;
    const char *quantityLabel;
    // In lambda this is a single space, not an empty string, and the comparison is exact.
    const char *graphYLabel;
    bool lambdaPic;
    bool fuelMenu;
};

// Shared by the start-up row and the rows that return to petrol and air/fuel ratio, so a detour
// through another fuel or lambda must leave no trace in the window.
constexpr VisibleState kAfrPetrol{
    Fuel::Petrol, DisplayMode::AirFuelRatio, true,  false, "Petrol/Gasoline",
    true,         "Air Fuel Ratio",          "AFR", false, true};

struct Transition
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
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
     {Fuel::Petrol, DisplayMode::Lambda, false, true, "Petrol/Gasoline", false, "Lambda", " ", true,
      false}},
    {"PropaneThenLambda",
     {Action::Propane, Action::Lambda},
     {Fuel::Propane, DisplayMode::Lambda, false, true, "Propane/LPG", false, "Lambda", " ", true,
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
    // The fuels after propane, and one the user gives the ratio of.
    {"E85",
     {Action::E85},
     {Fuel::E85, DisplayMode::AirFuelRatio, false, false, "E85", true, "Air Fuel Ratio", "AFR",
      false, true}},
    {"Cng",
     {Action::Cng},
     {Fuel::Cng, DisplayMode::AirFuelRatio, false, false, "CNG/Natural Gas", true, "Air Fuel Ratio",
      "AFR", false, true}},
    {"Other",
     {Action::OtherGiven},
     {Fuel::Other, DisplayMode::AirFuelRatio, false, false, "Other (12.5:1)", true,
      "Air Fuel Ratio", "AFR", false, true}},
    {"OtherThenLambda",
     {Action::OtherGiven, Action::Lambda},
     {Fuel::Other, DisplayMode::Lambda, false, true, "Other (12.5:1)", false, "Lambda", " ", true,
      false}},
    {"OtherThenPetrol", {Action::OtherGiven, Action::Petrol}, kAfrPetrol},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Transition. It makes the test's parameter print as its name.
void PrintTo(const Transition &t, std::ostream *os)
{
    *os << t.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// besides the one Selection already has.
class SelectionTransitions : public Selection, public testing::WithParamInterface<Transition>
{
};

TEST_P(SelectionTransitions, EndsInTheVisibleState)
{
    startUp();
    perform(GetParam().actions);

    const VisibleState &e = GetParam().expect;
    EXPECT_EQ(m_view.units.fuel, e.fuel);
    EXPECT_EQ(m_view.units.display, e.display);
    // Checks the unticked items too: with propane expected, petrol's mark must be gone, not just
    // propane's set.
    for (const FuelFacts &fuel : kFuels)
        EXPECT_EQ(m_view.fuelChecked(fuel.fuel), e.fuel == fuel.fuel) << fuel.name;
    EXPECT_EQ(m_view.displayChecked(DisplayMode::AirFuelRatio),
              e.display == DisplayMode::AirFuelRatio);
    EXPECT_EQ(m_view.displayChecked(DisplayMode::Lambda), e.display == DisplayMode::Lambda);
    EXPECT_EQ(m_view.afrScaleVisible, e.afrScale);
    EXPECT_EQ(m_view.lambdaScaleVisible, e.lambdaScale);
    EXPECT_EQ(m_view.fuelTypeLabel, e.fuelLabel);
    EXPECT_EQ(m_view.fuelTypeLabelVisible, e.fuelLabelVisible);
    EXPECT_EQ(m_view.quantityLabel, e.quantityLabel);
    EXPECT_EQ(m_view.graphYLabel, e.graphYLabel);
    EXPECT_EQ(m_view.lambdaPicVisible, e.lambdaPic);
    EXPECT_EQ(m_view.fuelMenuEnabled, e.fuelMenu);
}

INSTANTIATE_TEST_SUITE_P(Menus, SelectionTransitions, testing::ValuesIn(kTransitions),
                         [](const testing::TestParamInfo<Transition> &tested) {
                             return std::string(tested.param.name);
                         });

// The display type is chosen before the graph restarts, so the surface is cleared to the
// grid of the chosen display type; a display action restarts it also when its item is checked.
TEST_F(Selection, DisplayActionClearsTheGraphToTheChosenGrid)
{
    startUp();
    // Clears made during start-up must not count towards the four expected from the actions below.
    m_graph.clears = 0;
    std::vector<std::size_t> gridLines;
    // Each display is chosen twice in a row, so the second choice of each pair meets an item that
    // is already checked.
    for (const Action display :
         {Action::Lambda, Action::Lambda, Action::AirFuelRatio, Action::AirFuelRatio}) {
        perform({display});
        // Counts what is on the surface now, since a clear drops the earlier segments. Without the
        // clears the counts would grow as 5, 10, 16, 22.
        gridLines.push_back(m_graph.segments.size());
        for (const RecordingCanvas::Segment &line : m_graph.segments)
            EXPECT_EQ(line.style, PenStyle::Dotted);
    }
    ASSERT_EQ(m_graph.clears, 4);
    // Five dotted rows for lambda, six for the air/fuel ratio.
    EXPECT_EQ(gridLines, (std::vector<std::size_t>{5, 5, 6, 6}));
}

// A fuel action touches only the fuel's own marks, caption and air/fuel-ratio labels.
TEST_F(Selection, FuelActionLeavesDisplayAlone)
{
    startUp();
    // A copy, not a reference: it has to keep the start-up values while the fuel actions change
    // the view's own state.
    const UnitsState before = m_view.units;
    m_graph.clears = 0;

    perform({Action::Methanol, Action::Propane});

    // No clear means that the trace drawn so far survives a change of fuel.
    EXPECT_EQ(m_graph.clears, 0);
    EXPECT_EQ(m_view.fuelTypeLabel, "Propane/LPG");
    EXPECT_FALSE(m_view.afrScaleVisible) << "a scale for petrol only";
    EXPECT_EQ(m_view.lambdaScaleVisible, before.lambdaScaleVisible);
    EXPECT_EQ(m_view.lambdaPicVisible, before.lambdaSymbolVisible);
    EXPECT_EQ(m_view.fuelTypeLabelVisible, before.fuelCaptionVisible);
    EXPECT_EQ(m_view.fuelMenuEnabled, before.fuelMenuEnabled);
    EXPECT_EQ(m_view.quantityLabel, before.quantityCaption);
    EXPECT_EQ(m_view.graphYLabel, before.graphAxisCaption);
    EXPECT_TRUE(m_view.displayChecked(DisplayMode::AirFuelRatio));

    // Petrol brings its scale back by itself, with no display action in between.
    perform({Action::Petrol});
    EXPECT_TRUE(m_view.afrScaleVisible);
}

// Other's caption has the ratio as the user's regional settings write numbers.
TEST_F(Selection, OthersCaptionWritesItsRatioRegionally)
{
    m_rig.regional.decimalSymbol = ",";
    startUp();
    // 9.765 keeps its three decimals while 14.0 below still shows one, so the caption neither
    // rounds to a fixed number of decimals nor drops the last zero of a whole ratio.
    m_monitor.onFuelChosen(FuelChoice::other(9.765));
    EXPECT_EQ(m_view.fuelTypeLabel, "Other (9,765:1)");
    m_monitor.onFuelChosen(FuelChoice::other(14.0));
    EXPECT_EQ(m_view.fuelTypeLabel, "Other (14,0:1)");
    EXPECT_TRUE(m_view.fuelChecked(Fuel::Other));
}

// "Air Fuel Ratio" shows the air/fuel-ratio labels for petrol only.
TEST_F(Selection, AirFuelRatioShowsTheLabelsOfPetrolOnly)
{
    startUp();
    // Petrol comes last, so the labels have to return after four fuels that kept them hidden.
    for (const Action fuel :
         {Action::Methanol, Action::Propane, Action::E85, Action::OtherGiven, Action::Petrol}) {
        // Lambda hides the labels for petrol as well. Each round ends in air/fuel ratio, so the
        // next fuel is again chosen in that display.
        perform({fuel, Action::Lambda});
        EXPECT_FALSE(m_view.afrScaleVisible);
        perform({Action::AirFuelRatio});
        EXPECT_EQ(m_view.afrScaleVisible, fuel == Action::Petrol);
    }
}

} // namespace
} // namespace uego::test
