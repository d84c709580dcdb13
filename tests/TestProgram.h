#pragma once
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Kavaro.h"
#include "engine/ExtraSettingsFile.h"
#include "engine/UKVMain.h"
#include "engine/UKVSettings.h"
#include "frontpage/UKVForside.h"
#include "ranking/UKVRangliste.h"
#include "register/UKVSpillere.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/TextFile.h"
#include "toolkit/VirtualClock.h"

// A fresh program on a virtual clock with scripted dialogs, working in its
// own temporary folder (the working folder of the test while it lives). The
// folder holds a KavaroEkstra.ini with fair sit-outs and variety off: the
// draw as it always was; a test of a fresh install removes it.
struct TestProgram {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    std::unique_ptr<kv::Kavaro> app;

    TestProgram()
    {
        QDir::setCurrent(dir.path());
        tk::writeTextLines(kv::ExtraSettingsFileName,
            { kv::FordelOversiddereKey + QStringLiteral("=0"), kv::VarierMakkereKey + QStringLiteral("=0") });
    }
    // Every dialog a test did not expect, and every expected one that never
    // came, fails the test.
    ~TestProgram()
    {
        app.reset();
        QDir::setCurrent(oldCwd);
        EXPECT_TRUE(dialogs.unexpected().isEmpty()) << "unexpected dialogs:\n"
                                                    << dialogs.unexpected().join(u'\n').toStdString();
        EXPECT_TRUE(dialogs.allAnswered()) << "an expected dialog never came";
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Builds the program: screens created, FormCreate of each run.
    kv::Kavaro& create()
    {
        app = std::make_unique<kv::Kavaro>(clock, dialogs, dir.filePath(QStringLiteral("kavaro")));
        app->runtime.random().seed(12345);
        return *app;
    }
    // Builds and starts it and lets the start-up timers run.
    kv::Kavaro& started()
    {
        create();
        app->start();
        clock.advance(10); // TiStart
        app->runtime.random().seed(12345); // TiStart seeds from the clock
        clock.advance(100); // TiOpen
        return *app;
    }

    // "Nyt Hold" in the program folder: the four players of the new-team
    // template (1 Dame1, 2 Dame2, 3 Herre1, 4 Herre2) open as a fresh evening.
    QString newTemplateTeam(const QString& name = QStringLiteral("Klub.lsf"))
    {
        const QString file = path(name);
        dialogs.expectSaveFile(file);
        app->FKVForside->NytHold1.click();
        return file;
    }

    kv::TFKVmain& engine() { return *app->FKVmain; }
    kv::TFKVSpillere& editor() { return *app->FKVSpillere; }
    kv::TFKVForside& front() { return *app->FKVForside; }
    kv::TFKVSettings& settings() { return *app->FKVSettings; }
};
