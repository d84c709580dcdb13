#pragma once
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <vector>

#include "frontpage/CourtBoard.h"

namespace kv {

// One text of the board as it is drawn: plain text, on one line, inside its
// rectangle at its font's pixel size.
struct BoardText {
    enum class Role { Team, Round, Court, Type, Name, Result, SitOutTitle, SitOut, PhoneTitle, PhoneAddress };
    Role role;
    QString text;
    QRect rect;
    int pixelSize;
    Qt::Alignment align;
};

struct BoardTile {
    QRect rect;
    int court = 0; // 0: the tile of those who sit out
    QLine divider; // between the sides; null on the sit-outs' tile
    std::vector<BoardText> texts;
    // The check-in tile: the address in a QR code drawn in this square.
    QString qrText;
    QRect qrRect;
};

// The board laid out for a window: a header line, then the tiles in rows,
// the courts in their order and the sit-outs last; while phones can check
// in, the check-in tile takes the bottom right corner.
struct BoardLayout {
    QSize size;
    int namePixels = 0; // the pixel size of the courts' names
    std::vector<BoardText> header;
    std::vector<BoardTile> tiles;
};

// The board's font: large and bold, for reading across a hall.
QFont boardFont(int pixelSize);

// Fills `size` with the content: the columns of tiles are chosen so that the
// courts' names come out as large as they can while every text fits, and the
// tiles and fonts grow and shrink together with the window.
BoardLayout layoutBoard(const BoardContent& content, const QSize& size);

// A screen as the board's window sees it: its name and the part of the
// desktop its windows may take.
struct BoardScreen {
    QString name;
    QRect area;
};
struct BoardWindowPlace {
    int screen = -1; // none: there is no screen
    QRect rect;
};

// Where the board's window opens: on the screen it was last on, at its
// rectangle there, when that screen still exists; else on a screen other
// than `working` (the one the front page is on) when there is one. A
// rectangle not on the chosen screen moves to its middle.
BoardWindowPlace placeBoardWindow(
    const BoardPlacement& placement, const std::vector<BoardScreen>& screens, int working, const QSize& smallest);

// The board's window: follows its model (shown, full screen, content) and
// paints the layout for its size. F11 or a double click toggles full screen,
// Escape leaves it. The window tells the model which screen it is on and its
// rectangle when it closes, changes screen or goes full screen, and so opens
// there again.
class CourtBoardWindow : public QWidget {
public:
    explicit CourtBoardWindow(CourtBoard& board);
    ~CourtBoardWindow() override;

    CourtBoard& board() const { return board_; }
    // The layout of the board's content now for the window's size.
    const BoardLayout& currentLayout();

    static constexpr char Title[] = "Banetavle";

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void follow();
    void applyPlacement();
    BoardPlacement placementNow() const;
    void remember();
    void setFullScreen(bool fullScreen);
    void drawQrCode(QPainter& painter, const BoardTile& tile);

    CourtBoard& board_;
    std::vector<std::pair<tk::Signal<>*, int>> connections_;
    BoardLayout layout_;
    BoardContent laidOut_;
    QString qrText_;
    QImage qrImage_;
    bool laidOutOnce_ = false;
    bool screenWatched_ = false;
};

} // namespace kv
