#include "RoundPrintView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <vector>

#include "frontpage/RoundSheet.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

constexpr double LargestPoints = 14, SmallestPoints = 6, PointStep = 0.5;
// Sizes of the header's fonts, and the gaps, relative to the body text.
constexpr double TeamScale = 1.6, RoundScale = 1.25, PadLines = 0.35;
constexpr double RulePoints = 0.6;

const QString SitOutTitle = QStringLiteral("Oversiddere");
const QString NobodySitsOut = QStringLiteral("Ingen");

struct SheetText {
    QString text;
    QRectF rect;
    QFont font;
    Qt::Alignment align;
    QColor colour;
};

// The sheet laid out across a width from the top down.
struct SheetLayout {
    std::vector<SheetText> texts;
    std::vector<QLineF> rules;
    double height = 0;
    bool whole = true; // no text was cut to its place
};

class SheetLayouter {
public:
    SheetLayouter(const QPaintDevice* device, double points, bool cutLongTexts)
        : device_(device)
        , points_(points)
        , cut_(cutLongTexts)
    {
    }

    QFont font(double scale, bool bold) const
    {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(points_ * scale);
        f.setBold(bold);
        return f;
    }
    QFontMetricsF metrics(const QFont& f) const { return QFontMetricsF(f, device_); }
    double advance(const QFont& f, const QString& text) const { return metrics(f).horizontalAdvance(text); }

    // One line of text in its place. A text wider than its place leaves
    // the layout not whole, or is cut with "…" when texts are cut.
    void text(
        const QString& text, const QFont& f, const QRectF& place, Qt::Alignment align, const QColor& colour = Qt::black)
    {
        QString shown = text;
        if (advance(f, text) > place.width()) {
            if (!cut_)
                layout_.whole = false;
            shown = metrics(f).elidedText(text, Qt::ElideRight, place.width());
        }
        layout_.texts.push_back({ shown, place, f, align | Qt::AlignVCenter, colour });
    }
    void rule(const QLineF& line) { layout_.rules.push_back(line); }
    SheetLayout& layout() { return layout_; }

private:
    const QPaintDevice* device_;
    double points_;
    bool cut_;
    SheetLayout layout_;
};

// Names separated by commas, as many to a line as the width takes.
QStringList flowed(const QStringList& names, const QFontMetricsF& metrics, double width)
{
    QStringList lines;
    QString line;
    for (const QString& name : names) {
        const QString longer = line.isEmpty() ? name : line + QStringLiteral(", ") + name;
        if (line.isEmpty() || metrics.horizontalAdvance(longer + u',') <= width) {
            line = longer;
        } else {
            lines << line + u',';
            line = name;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

SheetLayout layOut(const RoundSheet& sheet, const QPaintDevice* device, double width, double points, bool cut)
{
    SheetLayouter l(device, points, cut);
    const QFont body = l.font(1, false), bold = l.font(1, true);
    const QFont teamFont = l.font(TeamScale, true), roundFont = l.font(RoundScale, true);
    const double line = std::max(l.metrics(body).lineSpacing(), l.metrics(bold).lineSpacing());
    const double pad = PadLines * line;
    double y = 0;

    // The team on a line of its own, the round and the date below it.
    const double teamLine = l.metrics(teamFont).lineSpacing(), roundLine = l.metrics(roundFont).lineSpacing();
    l.text(sheet.team, teamFont, { 0, y, width, teamLine }, Qt::AlignLeft);
    y += teamLine;
    const double dateWidth = std::min(width, l.advance(body, sheet.date));
    l.text(sheet.date, body, { width - dateWidth, y, dateWidth, roundLine }, Qt::AlignRight);
    l.text(sheet.round, roundFont, { 0, y, std::max(0.0, width - dateWidth - 2 * pad), roundLine }, Qt::AlignLeft);
    y += roundLine + pad;
    l.rule({ 0, y, width, y });
    y += pad;

    // A row per court: its title and type, then side A and side B, each
    // side's result at the right of its names.
    double label = 0, result = 0;
    for (const SheetCourt& c : sheet.courts) {
        label = std::max({ label, l.advance(bold, c.title), l.advance(body, c.type) });
        for (const BoardSide* side : { &c.a, &c.b })
            if (!side->result.isEmpty())
                result = std::max(result, l.advance(bold, side->result) + pad);
    }
    label = std::min(label + 2 * pad, width / 4);
    const double sideWidth = std::max(0.0, (width - label - 2 * pad) / 2);
    const double sideX[] = { label, label + sideWidth + 2 * pad };
    for (const SheetCourt& c : sheet.courts) {
        const double top = y;
        y += pad;
        l.text(c.title, bold, { 0, y, label - 2 * pad, line }, Qt::AlignLeft);
        if (!c.type.isEmpty())
            l.text(c.type, body, { 0, y + line, label - 2 * pad, line }, Qt::AlignLeft, QColor(0x55, 0x55, 0x55));
        qsizetype lines = 2;
        int i = 0;
        for (const BoardSide* side : { &c.a, &c.b }) {
            const double x = sideX[i++];
            for (qsizetype n = 0; n < side->names.size(); ++n)
                l.text(side->names[n], body, { x, y + double(n) * line, sideWidth - result, line }, Qt::AlignLeft);
            if (!side->result.isEmpty())
                l.text(side->result, bold, { x + sideWidth - result + pad, y, result - pad, line }, Qt::AlignRight);
            lines = std::max(lines, side->names.size());
        }
        y += double(lines) * line + pad;
        const double between = label + sideWidth + pad;
        l.rule({ between, top + pad / 2, between, y - pad / 2 });
        l.rule({ 0, y, width, y });
    }

    y += pad;
    l.text(SitOutTitle, bold, { 0, y, width, line }, Qt::AlignLeft);
    y += line;
    const QStringList sitOuts
        = sheet.sitOuts.isEmpty() ? QStringList { NobodySitsOut } : flowed(sheet.sitOuts, l.metrics(body), width);
    for (const QString& text : sitOuts) {
        l.text(text, body, { 0, y, width, line }, Qt::AlignLeft);
        y += line;
    }
    l.layout().height = y;
    return std::move(l.layout());
}

// The largest text at which everything fits whole; else the smallest, with
// what is still too long cut.
SheetLayout fitted(const RoundSheet& sheet, const QPaintDevice* device, const QSizeF& page)
{
    for (double points = LargestPoints; points >= SmallestPoints; points -= PointStep) {
        SheetLayout l = layOut(sheet, device, page.width(), points, false);
        if (l.whole && l.height <= page.height())
            return l;
    }
    return layOut(sheet, device, page.width(), SmallestPoints, true);
}

} // namespace

void drawRoundSheet(QPainter& painter, const QRectF& page, const RoundSheet& sheet)
{
    const SheetLayout layout = fitted(sheet, painter.device(), page.size());
    painter.save();
    painter.translate(page.topLeft());
    // Taller than the page even at the smallest text (more sit-outs than
    // any team has): the whole sheet shrinks to it.
    if (layout.height > page.height()) {
        const double k = page.height() / layout.height;
        painter.scale(k, k);
    }
    painter.setPen(QPen(QColor(0xAA, 0xAA, 0xAA), RulePoints * painter.device()->logicalDpiY() / 72.0));
    for (const QLineF& rule : layout.rules)
        painter.drawLine(rule);
    for (const SheetText& t : layout.texts) {
        painter.setFont(t.font);
        painter.setPen(t.colour);
        // drawText takes the text as it is: a name is never read as markup.
        // Unclipped, so that a text too wide would show rather than hide.
        painter.drawText(t.rect, static_cast<int>(t.align) | Qt::TextSingleLine | Qt::TextDontClip, t.text);
    }
    painter.restore();
}

void setUpRoundPrinter(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setFullPage(false);
}

bool printRoundSheet(QPrinter& printer, const RoundSheet& sheet)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter starts at the page's margins.
    drawRoundSheet(painter, QRectF(0, 0, printer.width(), printer.height()), sheet);
    return painter.end();
}

void printRoundFromDialog(QWidget* parent, const RoundSheet& sheet)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpRoundPrinter(printer);
    printer.setDocName(QStringLiteral("%1 %2").arg(sheet.team, sheet.round).trimmed());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Udskriv runde"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false); // one page
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printRoundSheet(printer, sheet))
        return;
    if (printer.outputFileName().isEmpty())
        throw tk::Failure(
            QStringLiteral("Runden kunne ikke udskrives på \"%1\".").arg(tk::excerpt(printer.printerName())));
    throw tk::Failure(
        QStringLiteral("Runden kunne ikke gemmes i \"%1\".").arg(tk::shownPath(printer.outputFileName())));
}

} // namespace kv
