#pragma once
// The whole program in its windows, started as the program starts it (the
// views made before the start), on the virtual clock with scripted dialogs.
#include <gtest/gtest.h>
#include <memory>

#include "app/KavaroView.h"
#include "tests/TestProgram.h"
#include "toolkit/qt/FormView.h"

class ProgramWindowTest : public ::testing::Test {
protected:
    TestProgram p;
    std::unique_ptr<kv::KavaroView> views;

    void SetUp() override
    {
        p.create();
        views = std::make_unique<kv::KavaroView>(*p.app);
        p.app->start();
        p.clock.advance(10); // TiStart
        p.clock.advance(100); // TiOpen
    }
    void TearDown() override { views.reset(); }

    tk::qt::FormView& window(const tk::Form& form) const { return views->viewOf(form); }
    // The widget of a control of a screen, by its name.
    template <class W> W* widgetOn(const tk::Form& form, const char* name) const
    {
        W* w = window(form).findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};
