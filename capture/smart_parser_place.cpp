#include "capture/smart_parser_place.h"

#include "platform/twips.h"

#include <algorithm>

namespace {

// The start of a length `size` moved into [first, last]; the first pixel when it is longer.
int moveInto(int start, int size, int first, int last)
{
    return std::max(first, std::min(start, last - size + 1));
}

} // namespace

QPoint smartParserPosition(const QRect& mainFrame, const QSize& ownFrame, double logicalDpi)
{
    const double mainLeft = pixelsToTwips(mainFrame.left(), logicalDpi);
    const double mainTop = pixelsToTwips(mainFrame.top(), logicalDpi);
    const double mainHeight = pixelsToTwips(mainFrame.height(), logicalDpi);
    const double ownWidth = pixelsToTwips(ownFrame.width(), logicalDpi);
    const double ownHeight = pixelsToTwips(ownFrame.height(), logicalDpi);
    return {twipsToPixels(mainLeft - ownWidth, logicalDpi),
            twipsToPixels(mainTop + (mainHeight - ownHeight) / 2, logicalDpi)};
}

QPoint smartParserPlace(const QRect& mainFrame, const QSize& ownFrame, const QRect& screen,
                        double logicalDpi)
{
    const QPoint own = smartParserPosition(mainFrame, ownFrame, logicalDpi);
    // Where the main window reaches past the screen's top or bottom, the collector's
    // centred place does too: it keeps its side and comes up or down into the screen.
    const int top = moveInto(own.y(), ownFrame.height(), screen.top(), screen.bottom());
    for (const int left : {own.x(), mainFrame.right() + 1})
        if (screen.contains(QRect(QPoint(left, top), ownFrame)))
            return {left, top};
    return {moveInto(own.x(), ownFrame.width(), screen.left(), screen.right()), top};
}
