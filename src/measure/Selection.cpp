/*
 * Stores a fuel or display choice in the shared MonitorState, then brings the check marks,
 * captions and scales into line through the view. The two actions are linked: the air/fuel scale
 * depends on both choices, so SelectDisplay reads the FuelType that SelectFuel stored. A value
 * that matches no known choice changes nothing.
 */
#include "measure/Selection.h"

namespace uego {

namespace {

struct FuelChoice
{
    std::int32_t fuel;
    MenuItem item;
    const char *caption; // FuelTypeLabel
};

// A fuel without a row here is ignored by SelectFuel.
constexpr FuelChoice kFuels[] = {
    {kFuelPetrol, MenuItem::Petrol2, "Petrol/Gasoline"},
    {kFuelMethanol, MenuItem::Methanol1, "Methanol/Alcohol"},
    {kFuelPropane, MenuItem::Propane1, "Propane/LPG"},
};

} // namespace

void SelectFuel(std::int32_t fuel, MonitorState &state, MonitorView &view)
{
    const FuelChoice *chosen = nullptr;
    for (const FuelChoice &choice : kFuels) {
        if (choice.fuel == fuel)
            chosen = &choice;
    }
    if (chosen == nullptr)
        return;

    state.FuelType = fuel;
    // Compares addresses, so the loop must bind by reference: a copy would never equal the chosen
    // row and no item would be checked.
    for (const FuelChoice &choice : kFuels)
        view.SetChecked(choice.item, &choice == chosen);
    view.SetFuelTypeLabelText(chosen->caption);
    // Only petrol has an air/fuel-ratio scale beside the graph.
    view.SetAfrScaleVisible(fuel == kFuelPetrol);
}

void SelectDisplay(std::int32_t mode, MonitorState &state, MonitorView &view, GraphCanvas &graph)
{
    // The check marks come before the repaint: the paint handler draws the grid of the
    // display type whose item is checked.
    if (mode == kDisplayAfr) {
        state.DisplayMode = kDisplayAfr;
        view.SetChecked(MenuItem::AirFuelRatio1, true);
        view.SetChecked(MenuItem::Lambda1, false);
        view.SetFuelTypeLabelVisible(true);
        view.SetQuantityLabelText("Air Fuel Ratio");
        view.SetGraphYLabelText("AFR");
        view.SetFuelMenuEnabled(true);
        graph.Repaint();
        // Only ever shows the scale: with methanol or propane it stays as SelectFuel or the lambda
        // branch left it.
        if (state.FuelType == kFuelPetrol)
            view.SetAfrScaleVisible(true);
        view.SetLambdaScaleVisible(false);
        view.SetLambdaPicVisible(false);
    } else if (mode == kDisplayLambda) {
        state.DisplayMode = kDisplayLambda;
        view.SetChecked(MenuItem::Lambda1, true);
        view.SetChecked(MenuItem::AirFuelRatio1, false);
        view.SetQuantityLabelText("   Lambda");
        view.SetGraphYLabelText(" ");
        view.SetFuelTypeLabelVisible(false);
        // SelectFuel shows the air/fuel scale for petrol without looking at DisplayMode, so its
        // menu is disabled while lambda is displayed.
        view.SetFuelMenuEnabled(false);
        graph.Repaint();
        view.SetAfrScaleVisible(false);
        view.SetLambdaScaleVisible(true);
        view.SetLambdaPicVisible(true);
    }
}

} // namespace uego
