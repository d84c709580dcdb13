#pragma once
#include <vector>

#include "Control.h"

namespace tk {

// List box: lines of text, optionally sorted (an added line takes its Danish
// alphabetical place), with a current item and, when multi-select, a
// selected flag per line. A line's flags and the current item follow the
// line when other lines are added, removed or sorted; removing the current
// line leaves no current item. Only setItemIndex runs OnClick.
class ListBox : public Control {
public:
    using Control::Control;

    bool sorted() const { return sorted_; }
    void setSorted(bool s);
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool m) { assign(multiSelect_, m); }
    // A short grey text the view shows while the list is empty.
    const QString& hint() const { return hint_; }
    void setHint(const QString& h) { assign(hint_, h); }

    int count() const { return static_cast<int>(items_.size()); }
    const QStringList& items() const { return items_; }
    const QString& item(int i) const;
    // In a sorted list the changed line moves to its place. The setters
    // take their line by value: a caller may pass a line of this list, which
    // the change would move or free.
    void setItem(int i, QString s);
    int indexOf(const QString& s) const { return static_cast<int>(items_.indexOf(s)); }

    // Returns the index the line was put at.
    int add(QString s);
    // A sorted list puts the line at its place instead.
    void insert(int i, QString s);
    void removeAt(int i);
    void clear();

    int itemIndex() const { return index_; }
    // An index outside the list selects nothing (-1).
    void setItemIndex(int i);
    bool selected(int i) const;
    void setSelected(int i, bool s);
    int selectedCount() const;

    Handler OnClick;
    Handler OnDblClick;
    void dblClick() { fire(OnDblClick); }

    // How the view lays out the lines: the height of one line and the first
    // line in sight (the view reports them; nothing runs).
    int itemHeight() const { return itemHeight_; }
    int topIndex() const { return topIndex_; }
    void setItemGeometry(int itemHeight, int topIndex);
    // The line under a point of the client area; -1 below the last line.
    // Lines the filter hides take no room.
    int itemAtPos(int x, int y) const;

    // A filter shows only the lines holding its text (any part of the line,
    // letter case ignored); the list keeps every line, and indexes are the
    // list's own. Lines it hides are not selected, nor current. An empty
    // filter shows every line.
    const QString& filter() const { return filter_; }
    void setFilter(const QString& text);
    bool shown(int i) const;
    int shownCount() const;

protected:
    // A left press selects the line under the pointer (with Ctrl and Shift
    // as usual in a multi-select list); a press below the last line changes
    // nothing. A plain press on a line of a multi-line selection keeps the
    // selection, so that a drag takes all its lines; let go without a drag,
    // it selects that line alone.
    void pressed(MouseButton button, ShiftState shift, int x, int y) override;
    void released(MouseButton button, ShiftState shift, int x, int y) override;

    // Keep per-line data of subclasses in step with the lines.
    virtual void inserted(int i) { selected_.insert(selected_.begin() + i, false); }
    virtual void removed(int i) { selected_.erase(selected_.begin() + i); }
    virtual void cleared() { selected_.clear(); }
    // Runs at the end of every clear(), the list empty and no line current.
    virtual void afterClear() { }
    // Lines were reordered: new line k is the old line order[k].
    virtual void reordered(const std::vector<int>& order);
    // The current item changed (before OnClick runs).
    virtual void indexChanged() { }
    // Sets the current item without OnClick.
    void setIndexQuietly(int i);
    void checkIndex(int i) const;

    template <class T> static void permute(std::vector<T>& v, const std::vector<int>& order)
    {
        std::vector<T> out;
        out.reserve(v.size());
        for (int k : order)
            out.push_back(v[k]);
        v.swap(out);
    }

private:
    void applyOrder(const std::vector<int>& order);
    QString hint_;
    QStringList items_;
    std::vector<bool> selected_;
    bool sorted_ = false;
    bool multiSelect_ = false;
    int index_ = -1;
    int anchor_ = -1; // where a Shift range starts
    int pressedInSelection_ = -1; // the line a plain press kept the selection on
    int itemHeight_ = 16, topIndex_ = 0;
    QString filter_;
};

// Check list: a list box whose lines carry a checked flag.
class CheckListBox : public ListBox {
public:
    using ListBox::ListBox;
    bool checked(int i) const;
    // Runs OnClickCheck when the flag changes.
    void setChecked(int i, bool c);
    Handler OnClickCheck;

protected:
    void inserted(int i) override;
    void removed(int i) override;
    void cleared() override;
    void reordered(const std::vector<int>& order) override;

private:
    std::vector<char> checked_;
};

// Combo box: a text with a drop-down list of items. Choosing an item sets
// the text to it (choosing none empties it); OnChange runs whenever the text
// changes. Setting a text selects the item equal to it, or none; clearing
// the list empties the text too.
class ComboBox : public ListBox {
public:
    using ListBox::ListBox;
    const QString& text() const { return text_; }
    void setText(const QString& t);
    Handler OnChange;
    // Whether the user may type a text of his own or only choose an item
    // (fixed once the box is shown), and how many items the open list
    // shows before it scrolls.
    bool editable() const { return editable_; }
    void setEditable(bool e) { assign(editable_, e); }
    int dropDownCount() const { return dropDownCount_; }
    void setDropDownCount(int n) { assign(dropDownCount_, n); }

protected:
    void indexChanged() override;
    void afterClear() override { assignText(QString()); }

private:
    void assignText(const QString& t);
    QString text_;
    bool editable_ = true;
    int dropDownCount_ = 8;
};

} // namespace tk
