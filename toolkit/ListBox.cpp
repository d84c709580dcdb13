/*
 * Keeps lines of text with per-line flags and a current index that must stay in step. Each change
 * of the lines updates items_ first, then calls a hook (inserted, removed, cleared or reordered)
 * in which the base class and CheckListBox adjust their flag vectors, then corrects index_. Mouse
 * presses are mapped to a line by itemAtPos and end in setItemIndex. ComboBox derives its text
 * from the current line through indexChanged.
 */
#include "ListBox.h"

#include <algorithm>
#include <numeric>

#include "DanishOrder.h"
#include "Failure.h"

namespace tk {

void ListBox::checkIndex(int i) const
{
    if (i < 0 || i >= items_.size())
        throw IndexError::listIndex(i);
}

void ListBox::reordered(const std::vector<int>& order)
{
    permute(selected_, order);
}

void ListBox::applyOrder(const std::vector<int>& order)
{
    QStringList items;
    items.reserve(items_.size());
    for (int k : order)
        items << items_[k];
    items_.swap(items);
    if (index_ >= 0)
        index_ = static_cast<int>(std::find(order.begin(), order.end(), index_) - order.begin());
    reordered(order);
}

void ListBox::setSorted(bool s)
{
    if (s == sorted_)
        return;
    sorted_ = s;
    if (sorted_) {
        std::vector<int> order(items_.size());
        std::iota(order.begin(), order.end(), 0);
        // Only identical texts compare equal here; the stable sort keeps them, and so their flags,
        // in their former sequence.
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return danishLess(items_[a], items_[b]); });
        applyOrder(order);
    }
    changed();
}

const QString& ListBox::item(int i) const
{
    checkIndex(i);
    return items_[i];
}

void ListBox::setItem(int i, QString s)
{
    checkIndex(i);
    if (items_[i] == s)
        return;
    items_[i] = s;
    if (sorted_) {
        // Take line i out and put it back after the lines not greater.
        std::vector<int> order;
        // Line i already holds its new text and may be out of place. Leaving it out keeps the
        // remaining indexes sorted, which the binary search needs.
        order.reserve(items_.size());
        for (int k = 0; k < count(); ++k)
            if (k != i)
                order.push_back(k);
        auto at = std::upper_bound(
            order.begin(), order.end(), s, [this](const QString& v, int k) { return danishLess(v, items_[k]); });
        order.insert(at, i);
        applyOrder(order);
    }
    changed();
}

int ListBox::add(QString s)
{
    int at = count();
    // The upper bound puts a new line after those equal to it.
    if (sorted_)
        at = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), s, danishLess) - items_.begin());
    items_.insert(at, s);
    inserted(at);
    // The current line itself moves down when the new one lands on its index: current 2 with an
    // insertion at 2 becomes 3.
    if (index_ >= at)
        ++index_;
    changed();
    return at;
}

void ListBox::insert(int i, QString s)
{
    if (i < 0 || i > items_.size())
        throw IndexError::listIndex(i);
    if (sorted_) {
        add(std::move(s));
        return;
    }
    items_.insert(i, s);
    inserted(i);
    if (index_ >= i)
        ++index_;
    changed();
}

void ListBox::removeAt(int i)
{
    checkIndex(i);
    items_.removeAt(i);
    removed(i);
    // The index is changed directly, so neither indexChanged nor OnClick runs, and a ComboBox
    // keeps its text.
    if (index_ == i)
        index_ = -1;
    else if (index_ > i)
        --index_;
    changed();
}

void ListBox::clear()
{
    if (!items_.isEmpty() || index_ >= 0) {
        items_.clear();
        cleared();
        index_ = -1;
        changed();
    }
    // Runs even if the list was already empty, so a ComboBox without items still loses its text.
    afterClear();
}

void ListBox::setIndexQuietly(int i)
{
    if (i < -1 || i >= count())
        i = -1;
    if (i == index_)
        return;
    index_ = i;
    // In single-select mode the selected flags mirror the current index; in multi-select mode they
    // are independent of it and stay untouched.
    if (!multiSelect_) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (i >= 0)
            selected_[i] = true;
    }
    changed();
}

void ListBox::setItemIndex(int i)
{
    const int before = index_;
    setIndexQuietly(i);
    if (index_ == before)
        return;
    // Comes before OnClick so that a ComboBox already has its new text when the handler reads it.
    indexChanged();
    fire(OnClick);
}

bool ListBox::selected(int i) const
{
    checkIndex(i);
    return selected_[i];
}

void ListBox::setSelected(int i, bool s)
{
    checkIndex(i);
    // A hidden line can't be selected but can be deselected, which setFilter relies on.
    if (s && !shown(i))
        return;
    if (selected_[i] == s)
        return;
    selected_[i] = s;
    changed();
}

int ListBox::selectedCount() const
{
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void ListBox::setItemGeometry(int itemHeight, int topIndex)
{
    // At least 1, because itemAtPos divides by it.
    itemHeight_ = std::max(itemHeight, 1);
    topIndex_ = std::max(topIndex, 0);
}

int ListBox::itemAtPos(int x, int y) const
{
    if (x < 0 || y < 0 || (rect().width > 0 && x >= rect().width))
        return -1;
    int skip = y / itemHeight_;
    for (int i = topIndex_; i < count(); ++i)
        if (shown(i) && skip-- == 0)
            return i;
    return -1;
}

void ListBox::setFilter(const QString& text)
{
    if (!assign(filter_, text))
        return;
    for (int i = 0; i < count(); ++i)
        if (!shown(i))
            setSelected(i, false);
    // The current line is dropped quietly: filtering runs neither indexChanged nor OnClick.
    if (index_ >= 0 && !shown(index_))
        setIndexQuietly(-1);
    // The first line in sight may be hidden now; the view tells again.
    topIndex_ = 0;
}

bool ListBox::shown(int i) const
{
    checkIndex(i);
    return filter_.isEmpty() || items_[i].contains(filter_, Qt::CaseInsensitive);
}

int ListBox::shownCount() const
{
    if (filter_.isEmpty())
        return count();
    return static_cast<int>(std::count_if(
        items_.begin(), items_.end(), [this](const QString& s) { return s.contains(filter_, Qt::CaseInsensitive); }));
}

void ListBox::pressed(MouseButton button, ShiftState shift, int x, int y)
{
    const int i = itemAtPos(x, y);
    pressedInSelection_ = -1;
    if (button != MouseButton::Left || i < 0)
        return;
    if (!multiSelect_) {
        setItemIndex(i);
        return;
    }
    // The selection is left alone for now; released reduces it to line i if the button comes up
    // over the same line.
    if (!shift.ctrl && !shift.shift && selected(i) && selectedCount() > 1) {
        pressedInSelection_ = i;
        anchor_ = i;
    } else if (shift.ctrl) {
        setSelected(i, !selected(i));
        anchor_ = i;
    } else if (shift.shift && anchor_ >= 0 && anchor_ < count()) {
        // The range runs either way from the anchor, and lines outside it are deselected: anchor 5
        // and a press on 2 select 2 to 5. The anchor stays, so a further Shift press measures from
        // the same line.
        for (int k = 0; k < count(); ++k)
            setSelected(k, k >= std::min(anchor_, i) && k <= std::max(anchor_, i) && shown(k));
    } else {
        for (int k = 0; k < count(); ++k)
            setSelected(k, k == i);
        anchor_ = i;
    }
    setItemIndex(i);
}

void ListBox::released(MouseButton button, ShiftState, int x, int y)
{
    const int i = pressedInSelection_;
    pressedInSelection_ = -1;
    // The list may have changed since the press, hence the check against count().
    if (button != MouseButton::Left || i < 0 || i >= count() || itemAtPos(x, y) != i)
        return;
    for (int k = 0; k < count(); ++k)
        setSelected(k, k == i);
}

bool CheckListBox::checked(int i) const
{
    checkIndex(i);
    return checked_[i] != 0;
}

void CheckListBox::setChecked(int i, bool c)
{
    checkIndex(i);
    if ((checked_[i] != 0) == c)
        return;
    // Stored before OnClickCheck runs, so the handler reads the new state.
    checked_[i] = c;
    changed();
    fire(OnClickCheck);
}

void CheckListBox::inserted(int i)
{
    ListBox::inserted(i);
    // A new line starts unchecked, whatever its text.
    checked_.insert(checked_.begin() + i, 0);
}

void CheckListBox::removed(int i)
{
    ListBox::removed(i);
    checked_.erase(checked_.begin() + i);
}

void CheckListBox::cleared()
{
    ListBox::cleared();
    checked_.clear();
}

void CheckListBox::reordered(const std::vector<int>& order)
{
    ListBox::reordered(order);
    permute(checked_, order);
}

void ComboBox::assignText(const QString& t)
{
    if (t == text_)
        return;
    // Stored before OnChange, so a handler that sets the same text again returns at the comparison
    // above.
    text_ = t;
    changed();
    fire(OnChange);
}

void ComboBox::indexChanged()
{
    assignText(itemIndex() >= 0 ? item(itemIndex()) : QString());
}

void ComboBox::setText(const QString& t)
{
    if (t == text_)
        return;
    // The index is set quietly because indexChanged would replace a text matching no item with an
    // empty one. Of duplicate items the first becomes current.
    setIndexQuietly(indexOf(t));
    assignText(t);
}

} // namespace tk
