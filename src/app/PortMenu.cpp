/*
 * Puts the texts of a fresh port survey on the menu's actions, pairing them by position.
 */
#include "PortMenu.h"

#include "CoreText.h"
#include "PortNames.h"
#include "PortSurvey.h"

#include <QAction>

void showPortEntries(std::span<QAction *const> entries)
{
    const auto ports = uego::surveyPorts(uego::defaultPortsDir());
    for (std::size_t i = 0; i < entries.size() && i < ports.size(); ++i) {
        QString caption = fromCore(uego::portEntryText(ports[i]));
        // Doubling must come before the insert below, or the mnemonic's own '&' would be doubled
        // too: COM1 ends as COM&1.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&")); // a device's '&' is shown
        // "COM1 — ..." keeps its keyboard letter, the port's digit.
        if (caption.startsWith(QLatin1String("COM")))
            caption.insert(3, QLatin1Char('&'));
        entries[i]->setText(caption);
    }
}
