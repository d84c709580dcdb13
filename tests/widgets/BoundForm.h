/*
 * Builds a form with children of many control kinds, fills it with small Danish sample data and
 * wraps it in a FormView, so that a test can drive the controls and look up the view's widgets by
 * object name. The clock and the dialogs go into the runtime, the runtime into the form and the
 * form into the view, and the members are declared in that order. SetUp fills the form before it
 * makes the view and shows the form last, so what a test changes afterwards meets a view that
 * already exists. TearDown drops the view and then checks the scripted dialogs.
 */
#pragma once
// A form holding one control of every kind, shown through the form view, on
// a virtual clock with scripted dialogs.
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Timer.h"
#include "toolkit/ValueControls.h"
#include "toolkit/VirtualClock.h"
#include "toolkit/qt/FormView.h"

struct AllKindsForm : tk::Form {
    explicit AllKindsForm(tk::Runtime& runtime)
        : tk::Form(runtime, QStringLiteral("AllKinds"))
        , timer(runtime, QStringLiteral("timer"), 10)
    {
    }
    tk::MenuItem menuFile { this, QStringLiteral("menuFile") };
    // Takes the address of menuFile, so it must stay declared after it: members are built in
    // declaration order. The same holds for label and panel.
    tk::MenuItem menuOpen { &menuFile, QStringLiteral("menuOpen") };
    tk::Panel panel { this, QStringLiteral("panel") };
    tk::Label label { &panel, QStringLiteral("label") };
    tk::Button button { this, QStringLiteral("button") };
    tk::CheckBox check { this, QStringLiteral("check") };
    tk::SpinEdit spin { this, QStringLiteral("spin") };
    tk::ScrollBar bar { this, QStringLiteral("bar") };
    tk::RadioGroup radio { this, QStringLiteral("radio") };
    tk::ListBox list { this, QStringLiteral("list") };
    tk::CheckListBox checks { this, QStringLiteral("checks") };
    tk::ComboBox combo { this, QStringLiteral("combo") };
    tk::StringGrid grid { this, QStringLiteral("grid") };
    tk::Memo memo { this, QStringLiteral("memo") };
    tk::Edit edit { this, QStringLiteral("edit") };
    tk::Image image { this, QStringLiteral("image") };
    // A plain tk::Control, which takes its name before its parent, unlike its neighbours.
    tk::Control unknown { QStringLiteral("unknown"), this };
    // Built from the runtime instead of a parent, hence its place in the constructor's initialiser
    // list.
    tk::Timer timer;
};

class BoundForm : public ::testing::Test {
protected:
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    tk::Runtime runtime { clock, dialogs };
    AllKindsForm form { runtime };
    std::unique_ptr<tk::qt::FormView> view;

    void SetUp() override
    {
        form.setCaption(QStringLiteral("Alle slags"));
        form.setRect({ 10, 20, 640, 480 });
        form.menuFile.setCaption(QStringLiteral("Filer"));
        form.menuOpen.setCaption(QStringLiteral("Åbn"));
        form.panel.setRect({ 0, 0, 200, 100 });
        form.label.setRect({ 8, 8, 150, 16 });
        form.button.setRect({ 210, 0, 100, 25 });
        form.check.setRect({ 210, 30, 100, 17 });
        form.spin.setRect({ 210, 60, 60, 22 });
        form.spin.setRange(0, 10);
        form.bar.setRect({ 210, 90, 120, 17 });
        form.radio.setRect({ 340, 0, 200, 100 });
        form.radio.setItems({ QStringLiteral("En"), QStringLiteral("To"), QStringLiteral("Tre") });
        form.list.setRect({ 0, 110, 120, 120 });
        form.list.add(QStringLiteral("Anne"));
        form.list.add(QStringLiteral("Bo"));
        form.checks.setRect({ 130, 110, 120, 120 });
        form.checks.add(QStringLiteral("Carl"));
        form.checks.add(QStringLiteral("Dorte"));
        form.combo.setRect({ 260, 110, 120, 22 });
        form.combo.add(QStringLiteral("Erik"));
        form.combo.add(QStringLiteral("Frede"));
        form.grid.setRect({ 0, 240, 400, 120 });
        form.grid.setColCount(3);
        form.grid.setRowCount(3);
        form.memo.setRect({ 410, 240, 200, 120 });
        form.edit.setRect({ 260, 140, 120, 22 });
        form.image.setRect({ 520, 120, 100, 100 });
        view = std::make_unique<tk::qt::FormView>(form);
        form.show();
    }
    void TearDown() override
    {
        // Dropped before the check, so that a dialog raised while the view goes away would count
        // too.
        view.reset();
        EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join(u'\n').toStdString();
    }

    // Searches all levels below the view by type and object name. A miss fails the test but does
    // not stop it, and null is returned.
    template <class W> W* find(const QString& name)
    {
        W* w = view->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
};
