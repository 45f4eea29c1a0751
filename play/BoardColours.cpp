// SPDX-License-Identifier: GPL-3.0-or-later
// The board's own light palette.
#include "BoardColours.h"

// The nine-colour constructor sets window text and text black, bright text and base white, and
// window and button to the button face, with light, dark and mid shades derived from it.
QPalette BoardPalette()
{
    const QColor button = BoardColours::ButtonFace;
    QPalette pal(Qt::black, button, button.lighter(150), button.darker(150), button.darker(130),
                 Qt::black, Qt::white, Qt::white, button);
    pal.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Shadow, Qt::black);
    // Only the Disabled group's three text roles get the grey; the Active and Inactive groups keep
    // the black set above.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, BoardColours::DisabledText);
    return pal;
}
