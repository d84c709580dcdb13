#pragma once
// Widget factories of the control kinds, one per kind; createControlWidget
// picks among them. Each returns the new widget, already bound and showing
// the model.

class QWidget;

namespace tk {
class Runtime;
class Label;
class Panel;
class Button;
class CheckBox;
class Memo;
class Edit;
class Image;
class SpinEdit;
class ScrollBar;
class RadioGroup;
class ListBox;
class ComboBox;
class StringGrid;
} // namespace tk

namespace tk::qt {

QWidget* createLabel(Label& model, QWidget& parent, Runtime& runtime);
QWidget* createPanel(Panel& model, QWidget& parent, Runtime& runtime);
QWidget* createButton(Button& model, QWidget& parent, Runtime& runtime);
QWidget* createCheckBox(CheckBox& model, QWidget& parent, Runtime& runtime);
QWidget* createMemo(Memo& model, QWidget& parent, Runtime& runtime);
QWidget* createEdit(Edit& model, QWidget& parent, Runtime& runtime);
QWidget* createImage(Image& model, QWidget& parent, Runtime& runtime);
QWidget* createSpinEdit(SpinEdit& model, QWidget& parent, Runtime& runtime);
QWidget* createScrollBar(ScrollBar& model, QWidget& parent, Runtime& runtime);
QWidget* createRadioGroup(RadioGroup& model, QWidget& parent, Runtime& runtime);
// Also check lists (CheckListBox).
QWidget* createListBox(ListBox& model, QWidget& parent, Runtime& runtime);
QWidget* createComboBox(ComboBox& model, QWidget& parent, Runtime& runtime);
QWidget* createStringGrid(StringGrid& model, QWidget& parent, Runtime& runtime);

} // namespace tk::qt
