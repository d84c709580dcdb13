#pragma once
#include <algorithm>

#include "Control.h"

namespace tk {

// Spin edit: a value limited to min..max when the two differ.
class SpinEdit : public Control {
public:
    using Control::Control;
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    // A new range pulls the value into it, which counts as a change.
    void setRange(int mn, int mx)
    {
        if (mn != min_ || mx != max_) {
            min_ = mn;
            max_ = mx;
            changed();
        }
        setValue(value_);
    }
    int value() const { return value_; }
    int clamp(int v) const { return min_ != max_ ? std::clamp(v, std::min(min_, max_), std::max(min_, max_)) : v; }
    void setValue(int v)
    {
        if (assign(value_, clamp(v)))
            fire(OnChange);
    }
    Handler OnChange;
    // false: the value changes only with the arrows, no typing.
    bool editorEnabled() const { return editorEnabled_; }
    void setEditorEnabled(bool e) { assign(editorEnabled_, e); }

private:
    int min_ = 0, max_ = 0, value_ = 0;
    bool editorEnabled_ = true;
};

// Scroll bar position within min..max.
class ScrollBar : public Control {
public:
    using Control::Control;
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    // A new range pulls the position into it, which counts as a change.
    void setRange(int mn, int mx)
    {
        if (mn != min_ || mx != max_) {
            min_ = mn;
            max_ = mx;
            changed();
        }
        setPosition(pos_);
    }
    int position() const { return pos_; }
    void setPosition(int p)
    {
        if (assign(pos_, std::clamp(p, min_, std::max(min_, max_))))
            fire(OnChange);
    }
    // An arrow click moves the position by the small step, a click beside
    // the thumb by the large one.
    int smallChange() const { return small_; }
    int largeChange() const { return large_; }
    void setSteps(int small, int large)
    {
        assign(small_, small);
        assign(large_, large);
    }
    Handler OnChange;

private:
    int min_ = 0, max_ = 100, pos_ = 0;
    int small_ = 1, large_ = 1;
};

// Radio group: item index limited to -1 .. items - 1.
class RadioGroup : public Label {
public:
    using Label::Label;
    const QStringList& items() const { return items_; }
    // Fewer items pull the index down to the last one left (-1 when none),
    // which counts as a change.
    void setItems(const QStringList& items)
    {
        assign(items_, items);
        setItemIndex(index_);
    }
    void addItem(QString s)
    {
        items_.append(std::move(s));
        changed();
    }
    int itemIndex() const { return index_; }
    void setItemIndex(int i)
    {
        if (assign(index_, std::clamp(i, -1, static_cast<int>(items_.size()) - 1)))
            fire(OnClick);
    }
    int columns() const { return columns_; }
    void setColumns(int n) { assign(columns_, n); }
    Handler OnClick;

private:
    QStringList items_;
    int index_ = -1;
    int columns_ = 1;
};

} // namespace tk
