#pragma once
// "Fuel Type → Other…": the stoichiometric air/fuel ratio of a fuel the table does not have,
// typed with the user's decimal symbol, from 2.0 to 30.0. Opened with open(): it returns at
// once; OK hands the ratio back as a signal once it is one the program takes, and Cancel
// leaves the fuel as it was.

#include "Units.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

class OtherFuelDialog : public QDialog
{
    Q_OBJECT

public:
    // `fuel` is the fuel chosen now: its ratio is the one first offered.
    OtherFuelDialog(QWidget *parent, uego::FuelChoice fuel, std::string decimalSymbol);

    void accept() override;

signals:
    void ratioChosen(double ratio);

private:
    std::string m_decimalSymbol;
    QLineEdit *m_ratio = nullptr;
    QLabel *m_problem = nullptr;
};
