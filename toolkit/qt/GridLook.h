#pragma once
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace tk::qt {

// A string grid's view laid out apart from its model, for a grid read from
// across a room: the widget takes the room its owner gives it, the columns
// share its width and the rows the height left under a row of column titles,
// and the text is centred. The model keeps its own cells and geometry: the
// pointer reaches the model at the middle of the model's cell under it.
struct GridLook {
    // The widget's rectangle in its parent; asked at every refresh.
    std::function<QRect()> placement;
    // The title over a column, one line or two; asked at every refresh.
    std::function<QString(int col)> columnTitle;
    // A thicker line under this row: the net between two halves.
    int lineBelowRow = -1;
    // The columns may be laid in bands, one under the other, each band under
    // its own row of titles, when their texts would be cut in one band and
    // the room is tall enough: as few bands as show every text whole, or as
    // many as the height holds.
    bool bands = false;
    // A double click on a column's title.
    std::function<void(int col)> titleDoubleClicked;
};

// The height a grid with a look needs to show every text whole in `width`
// pixels, in as few bands as that takes; and the height of one band with
// rows just tall enough for their text.
int wholeTextHeight(QWidget& widget, int width);
int oneBandHeight(QWidget& widget, int width);
// The same at their least: rows of the text's height, titles without their
// margin. A grid given less than the heights above shrinks so.
int leastWholeTextHeight(QWidget& widget, int width);
int leastOneBandHeight(QWidget& widget, int width);

// Gives the grid shown by `widget` (made by createControlWidget) its look.
void setGridLook(QWidget& widget, GridLook look);
// Lays the grid out again: the room it is given or its titles changed
// without its model changing.
void refreshGridLook(QWidget& widget);
// The same at the event loop's next turn, once however often asked until
// then: for a change elsewhere that may give the grid another room.
void layOutGridSoon(QWidget& widget);

} // namespace tk::qt
