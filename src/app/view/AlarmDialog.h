#pragma once
// "Alarm…": the lean alarm's settings in the units shown (the air/fuel ratio of the chosen
// fuel, or lambda): the lean limit that alarms, the rich limit that colours the reading, the
// hold time in seconds, on or off. Modeless: it is shown and returns at once; OK hands the
// settings back as a signal, once they are valid.

#include "LeanAlarm.h"
#include "Units.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

class AlarmDialog : public QDialog
{
    Q_OBJECT

public:
    AlarmDialog(QWidget *parent, const uego::AlarmSettings &settings, uego::Units units);

    void accept() override;

signals:
    void settingsChosen(const uego::AlarmSettings &settings);

private:
    uego::AlarmSettings m_settings;
    uego::Units m_units;
    QDoubleSpinBox *m_lean = nullptr;
    QDoubleSpinBox *m_rich = nullptr;
    QDoubleSpinBox *m_hold = nullptr;
    QCheckBox *m_enabled = nullptr;
    QLabel *m_problem = nullptr;
    // The limits as first shown, rounded: one left as it was keeps its exact value.
    double m_shownLean = 0.0;
    double m_shownRich = 0.0;
};
