#include "CourtBoardView.h"

#include "checkin/QrCode.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "toolkit/Runtime.h"

namespace kv {

namespace {

// Sizes in units of the names' pixel size f. A court tile holds its title
// line ("Bane n" and the match type), side A's two name lines, a gap with
// the dividing line and side B's two lines; each side's result stands at
// the right of its names.
constexpr double PadX = 0.35, PadY = 0.2;
constexpr double TitleSize = 0.8, TitleLine = 1.1;
constexpr double NameLine = 1.2, SideGap = 0.35;
constexpr double ResultSize = 1.4, ResultGap = 0.4;
constexpr double TitleGap = 0.5; // between "Bane n" and the type
constexpr double HeaderLine = 1.4; // the header band
constexpr double SitOutColumnGap = 0.6;
// Widths are measured at this size and scaled; the final size is checked
// with the real metrics, as hinting makes widths not quite proportional.
constexpr int MeasureSize = 100;
constexpr int SmallestPixels = 4;

const QString SitOutTitle = QStringLiteral("Oversiddere");
const QString PhoneTitle = QStringLiteral("Tjek ind med mobil");
// Room kept for a name and a type of this width however short the names and
// whether or not the courts are filled yet: the tiles stay where they are
// from an empty board to a published round and from round to round.
const QString RoomForAName = QStringLiteral("Anne-Mette");
const QString Types[] = { QStringLiteral("Single"), QStringLiteral("Double"), QStringLiteral("Mix") };

QString courtTitle(int number)
{
    return QStringLiteral("Bane %1").arg(number);
}

QString roundTitle(int round)
{
    return QStringLiteral("Runde %1").arg(round);
}

double advance(const QString& text, int pixelSize)
{
    return QFontMetricsF(boardFont(pixelSize)).horizontalAdvance(text);
}

int px(double units, int f)
{
    return static_cast<int>(std::lround(units * f));
}

// A court tile's lines from top to bottom, in pixels at the name size f.
int courtHeight(int f)
{
    return 2 * px(PadY, f) + px(TitleLine, f) + 4 * px(NameLine, f) + px(SideGap, f);
}
constexpr double TileUnits = 2 * PadY + TitleLine + 4 * NameLine + SideGap;

// The widest text of a court tile's two kinds of line, in units of f, at
// the name size f (measured, or scaled from the measuring size).
struct Widths {
    double names = 0; // the widest name
    double result = 0; // the result column, its gap included
    double title = 0; // the widest title line
    double tile() const { return 2 * PadX + std::max(names + result, title); }
};

Widths widthsAt(const BoardContent& content, int f)
{
    const int titlePx = std::max(1, px(TitleSize, f)), resultPx = std::max(1, px(ResultSize, f));
    Widths w;
    // Room for a one-digit result is kept before any is booked, so that
    // the board does not jump when the first one is.
    double result = advance(QStringLiteral("0"), resultPx);
    double type = 0;
    for (const QString& t : Types)
        type = std::max(type, advance(t, titlePx));
    w.names = advance(RoomForAName, f);
    for (const BoardCourt& c : content.courts) {
        for (const BoardSide* s : { &c.a, &c.b }) {
            for (const QString& n : s->names)
                w.names = std::max(w.names, advance(n, f));
            result = std::max(result, advance(s->result, resultPx));
        }
        w.title = std::max(
            w.title, advance(courtTitle(c.number), titlePx) + TitleGap * f + std::max(type, advance(c.type, titlePx)));
    }
    if (!content.sitOuts.isEmpty())
        w.title = std::max(w.title, advance(SitOutTitle, titlePx));
    w.result = ResultGap * f + result;
    w.names /= f;
    w.result /= f;
    w.title /= f;
    return w;
}

struct Grid {
    int columns = 1, rows = 1;
    int f = SmallestPixels;
};

// The columns that give the largest names, for n tiles in the window.
Grid chooseGrid(int n, double unitWidth, int width, int height, int margin, int gap)
{
    Grid best;
    double bestF = -1;
    for (int c = 1; c <= n; ++c) {
        const int r = (n + c - 1) / c;
        const double byHeight = (height - 2.0 * margin - r * gap) / (HeaderLine + r * TileUnits);
        const double byWidth = (width - 2.0 * margin - (c - 1.0) * gap) / (c * unitWidth);
        const double f = std::min(byHeight, byWidth);
        if (f > bestF + 1e-9) {
            bestF = f;
            best = { c, r, 0 };
        }
    }
    best.f = std::max(SmallestPixels, static_cast<int>(std::floor(bestF)));
    return best;
}

BoardText text(BoardText::Role role, const QString& s, const QRect& r, int pixelSize, Qt::Alignment align)
{
    return { role, s, r, pixelSize, align };
}

// Where a court's lines stand in its tile: as wide as the widest court
// needs and in the middle of the tile, so that a tile larger than its
// text keeps the text together.
struct Block {
    int left, width, top;
};

Block courtBlock(const QRect& r, int f, const Widths& w)
{
    const int inner = r.width() - 2 * px(PadX, f);
    const int width = std::min(inner, static_cast<int>(std::ceil((w.tile() - 2 * PadX) * f)) + 1);
    return { r.left() + px(PadX, f) + (inner - width) / 2, width,
        r.top() + std::max(0, r.height() - courtHeight(f)) / 2 + px(PadY, f) };
}

void layOutCourt(BoardTile& tile, const BoardCourt& court, int f, const Block& b, const Widths& w)
{
    const int titleH = px(TitleLine, f), lineH = px(NameLine, f);
    int y = b.top;
    const QRect title(b.left, y, b.width, titleH);
    tile.texts.push_back(text(
        BoardText::Role::Court, courtTitle(court.number), title, px(TitleSize, f), Qt::AlignLeft | Qt::AlignVCenter));
    if (!court.type.isEmpty())
        tile.texts.push_back(
            text(BoardText::Role::Type, court.type, title, px(TitleSize, f), Qt::AlignRight | Qt::AlignVCenter));
    y += titleH;
    const int resultW = static_cast<int>(std::ceil(w.result * f));
    auto side = [&](const BoardSide& s, int top) {
        const int block = 2 * lineH;
        // One name (a single) stands in the middle of its side's two lines.
        int nameTop = top + (block - lineH * static_cast<int>(s.names.size())) / 2;
        for (const QString& n : s.names) {
            tile.texts.push_back(text(BoardText::Role::Name, n, QRect(b.left, nameTop, b.width - resultW, lineH), f,
                Qt::AlignLeft | Qt::AlignVCenter));
            nameTop += lineH;
        }
        if (!s.result.isEmpty())
            tile.texts.push_back(
                text(BoardText::Role::Result, s.result, QRect(b.left + b.width - resultW, top, resultW, block),
                    px(ResultSize, f), Qt::AlignRight | Qt::AlignVCenter));
    };
    side(court.a, y);
    y += 2 * lineH;
    const int dividerY = y + px(SideGap, f) / 2;
    tile.divider = QLine(b.left, dividerY, b.left + b.width - 1, dividerY);
    y += px(SideGap, f);
    side(court.b, y);
}

// The sit-outs under their title, flowing down and then across in as many
// columns as `width` takes at `size`; false when they do not fit so, unless
// they are to be placed all the same.
bool placeSitOuts(
    BoardTile& tile, const QStringList& names, int f, int size, int left, int width, int top, bool anyway = false)
{
    const QRect& r = tile.rect;
    const int titleH = px(TitleLine, f), lineH = std::max(1, px(NameLine, size));
    int rows = (r.bottom() + 1 - px(PadY, f) - (top + titleH)) / lineH;
    if (rows < 1 && !anyway)
        return names.isEmpty();
    rows = std::max(rows, 1);
    const int columns = (static_cast<int>(names.size()) + rows - 1) / rows;
    const int gap = px(SitOutColumnGap, size);
    const int columnW = columns > 0 ? (width - (columns - 1) * gap) / columns : width;
    for (const QString& n : names)
        if (advance(n, size) > columnW && !anyway)
            return false;
    tile.texts.push_back(text(BoardText::Role::SitOutTitle, SitOutTitle, QRect(left, top, width, titleH),
        px(TitleSize, f), Qt::AlignLeft | Qt::AlignVCenter));
    for (int i = 0; i < names.size(); ++i) {
        const int col = i / rows, row = i % rows;
        tile.texts.push_back(text(BoardText::Role::SitOut, names[i],
            QRect(left + col * (columnW + gap), top + titleH + row * lineH, columnW, lineH), size,
            Qt::AlignLeft | Qt::AlignVCenter));
    }
    return true;
}

// In line with the courts' titles and names when the sit-outs fit there;
// otherwise from the top of their tile, in its whole width, and smaller
// only when even that is not enough.
void layOutSitOuts(BoardTile& tile, const QStringList& names, int f, const Block& courts)
{
    const QRect& r = tile.rect;
    const int innerRight = r.right() + 1 - px(PadX, f);
    if (placeSitOuts(tile, names, f, f, courts.left, innerRight - courts.left, courts.top))
        return;
    const int left = r.left() + px(PadX, f), top = r.top() + px(PadY, f);
    for (int size = f; size > SmallestPixels; --size)
        if (placeSitOuts(tile, names, f, size, left, innerRight - left, top))
            return;
    placeSitOuts(tile, names, f, SmallestPixels, left, innerRight - left, top, true);
}

// "Tjek ind med mobil" over the QR code, the address below it, each as
// large as the tile's width lets it be.
void layOutPhoneTile(BoardTile& tile, const QString& address, int f)
{
    const QRect& r = tile.rect;
    const int padX = px(PadX, f), padY = px(PadY, f);
    const int width = r.width() - 2 * padX;
    auto fitting = [&](const QString& s, int size) {
        while (size > SmallestPixels && advance(s, size) > width)
            --size;
        return size;
    };
    const int titlePx = fitting(PhoneTitle, px(TitleSize, f));
    const int addressPx = fitting(address, std::max(SmallestPixels, f / 2));
    const int titleH = px(TitleLine, f), addressH = px(NameLine, addressPx);
    tile.texts.push_back(text(BoardText::Role::PhoneTitle, PhoneTitle,
        QRect(r.left() + padX, r.top() + padY, width, titleH), titlePx, Qt::AlignHCenter | Qt::AlignVCenter));
    const int qrTop = r.top() + padY + titleH;
    const int side = std::max(0, std::min(width, r.bottom() + 1 - padY - addressH - qrTop));
    tile.qrText = address;
    tile.qrRect = QRect(r.left() + (r.width() - side) / 2, qrTop, side, side);
    tile.texts.push_back(text(BoardText::Role::PhoneAddress, address,
        QRect(r.left() + padX, qrTop + side, width, addressH), addressPx, Qt::AlignHCenter | Qt::AlignVCenter));
}

// One pixel per module, black on white, with the quiet zone of four
// modules a reader needs around it.
QImage qrImageOf(const QrCode& code)
{
    if (code.size == 0)
        return {};
    constexpr int Quiet = 4;
    QImage image(code.size + 2 * Quiet, code.size + 2 * Quiet, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < code.size; ++y)
        for (int x = 0; x < code.size; ++x)
            if (code.dark(x, y))
                image.setPixel(x + Quiet, y + Quiet, qRgb(0, 0, 0));
    return image;
}

} // namespace

QFont boardFont(int pixelSize)
{
    QFont font;
    font.setFamilies({ QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(true);
    return font;
}

BoardLayout layoutBoard(const BoardContent& content, const QSize& size)
{
    BoardLayout layout;
    layout.size = size;
    const int width = size.width(), height = size.height();
    const int margin = std::max(4, static_cast<int>(std::lround(std::min(width, height) * 0.008)));
    const int gap = margin;
    const int tiles = static_cast<int>(content.courts.size()) + (content.sitOuts.isEmpty() ? 0 : 1);
    const bool phones = !content.phoneAddress.isEmpty();
    const int cells = tiles + (phones ? 1 : 0);

    Grid grid;
    if (cells > 0) {
        const Widths measured = widthsAt(content, MeasureSize);
        grid = chooseGrid(cells, measured.tile(), width, height, margin, gap);
        // The estimate from the measuring size, checked at the size itself
        // (a pixel for the rounding of the pads).
        const int tileW = (width - 2 * margin - (grid.columns - 1) * gap) / grid.columns;
        auto tileH = [&](int f) { return (height - 2 * margin - px(HeaderLine, f) - grid.rows * gap) / grid.rows; };
        while (grid.f > SmallestPixels
            && (widthsAt(content, grid.f).tile() * grid.f + 2 > tileW || courtHeight(grid.f) > tileH(grid.f)))
            --grid.f;
    } else {
        grid.f = std::max(SmallestPixels, static_cast<int>((height - 2 * margin) / (3 * HeaderLine)));
    }
    const int f = grid.f;
    layout.namePixels = f;

    // The header: the team at the left, the round at the right, smaller
    // than the names only when a long team name needs it.
    const int band = px(HeaderLine, f);
    const QRect header(margin, margin, width - 2 * margin, band);
    const QString round = roundTitle(content.round);
    int headerPx = f;
    while (headerPx > SmallestPixels
        && advance(content.team, headerPx) + advance(round, headerPx) + headerPx > header.width())
        --headerPx;
    if (!content.team.isEmpty())
        layout.header.push_back(
            text(BoardText::Role::Team, content.team, header, headerPx, Qt::AlignLeft | Qt::AlignVCenter));
    layout.header.push_back(text(BoardText::Role::Round, round, header, headerPx, Qt::AlignRight | Qt::AlignVCenter));
    if (cells == 0)
        return layout;

    // The tiles fill what is left; their texts keep the size found above.
    const int top = margin + band + gap;
    const int tileW = (width - 2 * margin - (grid.columns - 1) * gap) / grid.columns;
    const int tileH = (height - margin - top - (grid.rows - 1) * gap) / grid.rows;
    const Widths w = widthsAt(content, f);
    for (int i = 0; i < tiles; ++i) {
        BoardTile tile;
        const int col = i % grid.columns, row = i / grid.columns;
        tile.rect = QRect(margin + col * (tileW + gap), top + row * (tileH + gap), tileW, tileH);
        const Block block = courtBlock(tile.rect, f, w);
        if (i < static_cast<int>(content.courts.size())) {
            tile.court = content.courts[i].number;
            layOutCourt(tile, content.courts[i], f, block, w);
        } else {
            layOutSitOuts(tile, content.sitOuts, f, block);
        }
        layout.tiles.push_back(std::move(tile));
    }
    if (phones) {
        // The last cell of the grid: the bottom right corner, free because
        // the other tiles fill the cells from the top left.
        BoardTile tile;
        tile.rect
            = QRect(margin + (grid.columns - 1) * (tileW + gap), top + (grid.rows - 1) * (tileH + gap), tileW, tileH);
        layOutPhoneTile(tile, content.phoneAddress, f);
        layout.tiles.push_back(std::move(tile));
    }
    return layout;
}

namespace {

// Light text on a dark hall green, as the front page's colours on a
// projector that washes pale tiles out.
const QColor Background(0x0B, 0x2A, 0x12);
const QColor CourtTile(0x17, 0x55, 0x2A);
const QColor SitOutTile(0x3A, 0x3A, 0x3A);
const QColor Divider(0x8F, 0xC9, 0x9A);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Yellow(0xFF, 0xD5, 0x4A);
const QColor Pale(0xE0, 0xE0, 0xE0);

QColor colourOf(BoardText::Role role)
{
    switch (role) {
    case BoardText::Role::Round:
    case BoardText::Role::Type:
    case BoardText::Role::Result:
        return Yellow;
    case BoardText::Role::SitOut:
    case BoardText::Role::PhoneAddress:
        return Pale;
    default:
        return White;
    }
}

void draw(QPainter& painter, const BoardText& t)
{
    painter.setFont(boardFont(t.pixelSize));
    painter.setPen(colourOf(t.role));
    // drawText takes the text as it is: a name is never read as markup.
    painter.drawText(t.rect, static_cast<int>(t.align) | Qt::TextSingleLine, t.text);
}

} // namespace

CourtBoardWindow::CourtBoardWindow(CourtBoard& board)
    : board_(board)
{
    setObjectName(QString::fromLatin1(Title));
    setWindowTitle(QString::fromLatin1(Title));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 180);
    auto watch = [this](tk::Signal<>& signal, std::function<void()> slot) {
        connections_.emplace_back(&signal, signal.connect(std::move(slot)));
    };
    watch(board_.contentChanged, [this] { update(); });
    watch(board_.windowChanged, [this] { follow(); });
    watch(board_.raiseRequested, [this] {
        if (isVisible()) {
            raise();
            activateWindow();
        }
    });
    follow();
}

CourtBoardWindow::~CourtBoardWindow()
{
    for (auto& [signal, id] : connections_)
        signal->disconnect(id);
    // The program ends with the board open: it opens there next time.
    if (isVisible())
        remember();
}

const BoardLayout& CourtBoardWindow::currentLayout()
{
    const BoardContent& content = board_.content();
    if (!laidOutOnce_ || layout_.size != size() || !(content == laidOut_)) {
        layout_ = layoutBoard(content, size());
        laidOut_ = content;
        laidOutOnce_ = true;
    }
    return layout_;
}

void CourtBoardWindow::paintEvent(QPaintEvent*)
{
    const BoardLayout& layout = currentLayout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Background);
    for (const BoardText& t : layout.header)
        draw(painter, t);
    const qreal corner = std::max(2, layout.namePixels / 5);
    for (const BoardTile& tile : layout.tiles) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tile.court ? CourtTile : SitOutTile);
        painter.drawRoundedRect(tile.rect, corner, corner);
        if (!tile.divider.isNull()) {
            painter.setPen(QPen(Divider, std::max(1, layout.namePixels / 20)));
            painter.drawLine(tile.divider);
        }
        for (const BoardText& t : tile.texts)
            draw(painter, t);
        if (!tile.qrText.isEmpty())
            drawQrCode(painter, tile);
    }
}

void CourtBoardWindow::drawQrCode(QPainter& painter, const BoardTile& tile)
{
    if (qrText_ != tile.qrText) {
        qrText_ = tile.qrText;
        qrImage_ = qrImageOf(qrCodeOf(qrText_));
    }
    if (qrImage_.isNull())
        return;
    // Whole pixels per module, so that every module is as sharp as a
    // camera across the hall needs it.
    const int module = tile.qrRect.width() / qrImage_.width();
    if (module < 1)
        return;
    const int side = module * qrImage_.width();
    const QRect target(tile.qrRect.center().x() - side / 2, tile.qrRect.center().y() - side / 2, side, side);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, qrImage_);
}

void CourtBoardWindow::follow()
{
    const bool fullScreen = board_.placement().fullScreen;
    if (board_.shown()) {
        if (!isVisible()) {
            applyPlacement();
            fullScreen ? showFullScreen() : showNormal();
            raise();
            activateWindow();
        } else if (isFullScreen() != fullScreen) {
            fullScreen ? showFullScreen() : showNormal();
        }
    } else if (isVisible()) {
        remember();
        hide();
    }
}

BoardWindowPlace placeBoardWindow(
    const BoardPlacement& p, const std::vector<BoardScreen>& screens, int working, const QSize& smallest)
{
    if (screens.empty())
        return {};
    int target = -1;
    for (int i = 0; i < static_cast<int>(screens.size()); ++i)
        if (!p.screen.isEmpty() && screens[i].name == p.screen)
            target = i;
    if (target < 0) {
        // Never placed, or its screen is gone: a screen beside the one the
        // organiser works on, when there is one.
        working = std::clamp(working, 0, static_cast<int>(screens.size()) - 1);
        target = working;
        for (int i = 0; i < static_cast<int>(screens.size()); ++i)
            if (i != working) {
                target = i;
                break;
            }
    }
    const QRect& area = screens[target].area;
    QRect r(p.geometry.left, p.geometry.top, p.geometry.width, p.geometry.height);
    if (!r.isValid()) {
        r.setSize((area.size() * 2 / 3).boundedTo(QSize(1280, 720)).expandedTo(smallest));
        r.moveCenter(area.center());
    } else if (!area.contains(r.center())) {
        r.moveCenter(area.center());
    }
    r.setSize(r.size().boundedTo(area.size()));
    return { target, r };
}

void CourtBoardWindow::applyPlacement()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<BoardScreen> known;
    for (const QScreen* s : screens)
        known.push_back({ s->name(), s->availableGeometry() });
    const QWidget* front = QApplication::activeWindow();
    const int working = static_cast<int>(screens.indexOf(front ? front->screen() : QGuiApplication::primaryScreen()));
    const BoardWindowPlace place = placeBoardWindow(board_.placement(), known, working, minimumSize());
    if (place.screen < 0)
        return;
    winId(); // the native window, so that it can be given its screen
    windowHandle()->setScreen(screens[place.screen]);
    setGeometry(place.rect);
    // From now on a move to another screen is remembered at once.
    if (!screenWatched_) {
        connect(windowHandle(), &QWindow::screenChanged, this, [this] {
            if (isVisible())
                remember();
        });
        screenWatched_ = true;
    }
}

BoardPlacement CourtBoardWindow::placementNow() const
{
    BoardPlacement p = board_.placement();
    if (const QScreen* s = screen())
        p.screen = s->name();
    const QRect r = isFullScreen() || isMaximized() ? normalGeometry() : geometry();
    if (r.isValid())
        p.geometry = { r.left(), r.top(), r.width(), r.height() };
    return p;
}

void CourtBoardWindow::remember()
{
    const BoardPlacement p = placementNow();
    board_.runtime().deliver([this, &p] { board_.setPlacement(p); });
}

void CourtBoardWindow::setFullScreen(bool fullScreen)
{
    BoardPlacement p = placementNow();
    p.fullScreen = fullScreen;
    board_.runtime().deliver([this, &p] { board_.setPlacement(p); });
}

void CourtBoardWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11)
        setFullScreen(!board_.placement().fullScreen);
    else if (event->key() == Qt::Key_Escape && board_.placement().fullScreen)
        setFullScreen(false);
    else
        QWidget::keyPressEvent(event);
}

void CourtBoardWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    setFullScreen(!board_.placement().fullScreen);
}

void CourtBoardWindow::closeEvent(QCloseEvent* event)
{
    // Where it was is remembered either way; when the program is ending
    // (Qt closes every window on the way out), the board goes with it.
    remember();
    if (!board_.runtime().quitRequested())
        board_.runtime().deliver([this] { board_.close(); });
    event->accept();
}

} // namespace kv
