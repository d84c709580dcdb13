#pragma once

class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace kv {

struct RoundSheet;

// Draws the sheet inside `page` (device pixels of the painter's device): the
// team, the round and the date, a row per court (its title and type, then
// its two sides, each name on a line and the side's result at its right)
// and those who sit out. The text is as large as it can be, up to 14
// points, with every text whole; names too long even at 6 points end in
// "…". Nothing is drawn outside `page`.
void drawRoundSheet(QPainter& painter, const QRectF& page, const RoundSheet& sheet);

// What "Udskriv runde" offers: A4 upright, margins of 15 mm.
void setUpRoundPrinter(QPrinter& printer);

// Prints the sheet on one page of the printer as it is set up. False when the
// printer could not start (a file that cannot be written).
bool printRoundSheet(QPrinter& printer, const RoundSheet& sheet);

// Asks for a printer (or a PDF file) in Qt's print dialog over `parent` and
// prints the sheet; Cancel prints nothing. Throws tk::Failure when the
// printing could not start.
void printRoundFromDialog(QWidget* parent, const RoundSheet& sheet);

} // namespace kv
