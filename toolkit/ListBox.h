#pragma once
#include <vector>

#include "Control.h"

namespace tk {

// List box: lines of text, optionally sorted (an added line takes its Danish
// alphabetical place), with a current item and, when multi-select, a
// selected flag per line.
class ListBox : public Control {
public:
    using Control::Control;

    bool sorted() const { return sorted_; }
    void setSorted(bool s);
    bool multiSelect = false;

    int count() const { return static_cast<int>(items_.size()); }
    const QStringList& items() const { return items_; }
    const QString& item(int i) const;
    void setItem(int i, const QString& s);
    int indexOf(const QString& s) const { return static_cast<int>(items_.indexOf(s)); }

    // Returns the index the line was put at.
    int add(const QString& s);
    void insert(int i, const QString& s);
    void removeAt(int i);
    void clear();

    int itemIndex() const { return index_; }
    void setItemIndex(int i);
    bool selected(int i) const;
    void setSelected(int i, bool s);
    int selectedCount() const;

    Handler OnClick;
    Handler OnDblClick;
    void dblClick() { fire(OnDblClick); }

protected:
    virtual void inserted(int i) { selected_.insert(selected_.begin() + i, false); }
    virtual void removed(int i) { selected_.erase(selected_.begin() + i); }
    virtual void cleared() { selected_.clear(); }
    void checkIndex(int i) const;

private:
    QStringList items_;
    std::vector<bool> selected_;
    bool sorted_ = false;
    int index_ = -1;
};

// Check list: a list box whose lines carry a checked flag.
class CheckListBox : public ListBox {
public:
    using ListBox::ListBox;
    bool checked(int i) const;
    void setChecked(int i, bool c);
    Handler OnClickCheck;

protected:
    void inserted(int i) override;
    void removed(int i) override;
    void cleared() override;

private:
    std::vector<char> checked_;
};

// Combo box: a text with a drop-down list of items.
class ComboBox : public ListBox {
public:
    using ListBox::ListBox;
    const QString& text() const { return text_; }
    void setText(const QString& t);
    Handler OnChange;

private:
    QString text_;
};

} // namespace tk
