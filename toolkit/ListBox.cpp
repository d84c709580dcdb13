#include "ListBox.h"

#include <algorithm>

#include "DanishOrder.h"
#include "Failure.h"

namespace tk {

void ListBox::checkIndex(int i) const
{
    if (i < 0 || i >= items_.size())
        throw IndexError::listIndex(i);
}

void ListBox::setSorted(bool s)
{
    if (s == sorted_)
        return;
    sorted_ = s;
    if (sorted_) {
        QStringList old = items_;
        clear();
        for (const auto& line : old)
            add(line);
    }
    changed();
}

const QString& ListBox::item(int i) const
{
    checkIndex(i);
    return items_[i];
}

void ListBox::setItem(int i, const QString& s)
{
    checkIndex(i);
    if (sorted_) {
        removeAt(i);
        add(s);
        return;
    }
    items_[i] = s;
    changed();
}

int ListBox::add(const QString& s)
{
    int at = count();
    if (sorted_)
        at = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), s, danishLess) - items_.begin());
    items_.insert(at, s);
    inserted(at);
    if (index_ >= at)
        ++index_;
    changed();
    return at;
}

void ListBox::insert(int i, const QString& s)
{
    if (sorted_) {
        add(s);
        return;
    }
    if (i < 0 || i > items_.size())
        throw IndexError::listIndex(i);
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
    if (index_ == i)
        index_ = -1;
    else if (index_ > i)
        --index_;
    changed();
}

void ListBox::clear()
{
    items_.clear();
    cleared();
    index_ = -1;
    changed();
}

void ListBox::setItemIndex(int i)
{
    if (i < -1 || i >= count())
        i = -1;
    if (i == index_)
        return;
    index_ = i;
    if (!multiSelect) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (i >= 0)
            selected_[i] = true;
    }
    changed();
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
    if (selected_[i] == s)
        return;
    selected_[i] = s;
    changed();
}

int ListBox::selectedCount() const
{
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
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
    checked_[i] = c;
    changed();
    fire(OnClickCheck);
}

void CheckListBox::inserted(int i)
{
    ListBox::inserted(i);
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

void ComboBox::setText(const QString& t)
{
    if (t == text_)
        return;
    text_ = t;
    changed();
    fire(OnChange);
}

} // namespace tk
