#include "Selection.h"

namespace uego {

namespace {

struct FuelChoice
{
    Fuel fuel;
    const char *caption;
};

constexpr FuelChoice kFuels[] = {
    {Fuel::Petrol, "Petrol/Gasoline"},
    {Fuel::Methanol, "Methanol/Alcohol"},
    {Fuel::Propane, "Propane/LPG"},
};

} // namespace

void ShowFuel(Fuel fuel, MonitorView &view)
{
    for (const FuelChoice &choice : kFuels)
        view.SetFuelChecked(choice.fuel, choice.fuel == fuel);
    for (const FuelChoice &choice : kFuels) {
        if (choice.fuel == fuel)
            view.SetFuelCaptionText(choice.caption);
    }
    // Only petrol has an air/fuel-ratio scale beside the graph.
    view.SetAfrScaleVisible(fuel == Fuel::Petrol);
}

void ShowDisplay(DisplayMode display, Fuel fuel, MonitorView &view, GraphCanvas &graph)
{
    if (display == DisplayMode::AirFuelRatio) {
        view.SetDisplayChecked(DisplayMode::AirFuelRatio, true);
        view.SetDisplayChecked(DisplayMode::Lambda, false);
        view.SetFuelCaptionVisible(true);
        view.SetQuantityText("Air Fuel Ratio");
        view.SetGraphAxisText("AFR");
        view.SetFuelMenuEnabled(true);
        graph.Repaint();
        if (fuel == Fuel::Petrol)
            view.SetAfrScaleVisible(true);
        view.SetLambdaScaleVisible(false);
        view.SetLambdaSymbolVisible(false);
    } else {
        view.SetDisplayChecked(DisplayMode::Lambda, true);
        view.SetDisplayChecked(DisplayMode::AirFuelRatio, false);
        view.SetQuantityText("   Lambda");
        view.SetGraphAxisText(" ");
        view.SetFuelCaptionVisible(false);
        view.SetFuelMenuEnabled(false);
        graph.Repaint();
        view.SetAfrScaleVisible(false);
        view.SetLambdaScaleVisible(true);
        view.SetLambdaSymbolVisible(true);
    }
}

} // namespace uego
