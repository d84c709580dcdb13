/*
 * Plays back a queue of prepared answers in place of real dialogs. The expect calls append steps
 * and return the object, so they can be chained. Every dialog passes through take(), which logs it
 * and compares it with the front of the queue only. Expectations must therefore be queued in the
 * order in which the dialogs will come.
 */
#include "ScriptedDialogs.h"

namespace tk {

namespace {
QString kindName(ScriptedDialogs::Kind k)
{
    switch (k) {
    case ScriptedDialogs::Kind::Message:
        return QStringLiteral("message");
    case ScriptedDialogs::Kind::Error:
        return QStringLiteral("error");
    case ScriptedDialogs::Kind::Confirm:
        return QStringLiteral("confirm");
    case ScriptedDialogs::Kind::Input:
        return QStringLiteral("input");
    case ScriptedDialogs::Kind::OpenFile:
        return QStringLiteral("open");
    case ScriptedDialogs::Kind::SaveFile:
        return QStringLiteral("save");
    }
    return {};
}
} // namespace

ScriptedDialogs& ScriptedDialogs::expectMessage(std::function<void()> w)
{
    script_.push_back({ Kind::Message, {}, true, std::move(w) });
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectError(std::function<void()> w)
{
    script_.push_back({ Kind::Error, {}, true, std::move(w) });
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectConfirm(bool ok, std::function<void()> w)
{
    script_.push_back({ Kind::Confirm, {}, ok, std::move(w) });
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectInput(std::optional<QString> a, std::function<void()> w)
{
    script_.push_back({ Kind::Input, std::move(a), true, std::move(w) });
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectOpenFile(std::optional<QString> a)
{
    script_.push_back({ Kind::OpenFile, std::move(a), true, {} });
    return *this;
}
ScriptedDialogs& ScriptedDialogs::expectSaveFile(std::optional<QString> a)
{
    script_.push_back({ Kind::SaveFile, std::move(a), true, {} });
    return *this;
}

ScriptedDialogs& ScriptedDialogs::tolerate(Kind kind, const QString& text)
{
    tolerated_.append({ kind, text });
    return *this;
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::take(Kind kind, const QString& text)
{
    const QString entry = kindName(kind) + QStringLiteral(": ") + text;
    shown_ << entry;
    log_.append({ kind, text });
    // Only the kind is compared, not the text. A queued step goes before a toleration, so a
    // tolerated text still uses up an expectation of its kind when one is at the front.
    const bool queued = !script_.empty() && script_.front().kind == kind;
    if (!queued && tolerated_.contains(std::pair { kind, text }))
        return Step { kind, {}, true, {} };
    // On a mismatch the front step stays queued: with a Confirm expected, an Error is noted as
    // unexpected and the Confirm still waits for its own dialog.
    if (script_.empty() || script_.front().kind != kind) {
        unexpected_ << entry;
        return std::nullopt;
    }
    // The step leaves the queue before its action runs: a dialog shown from inside the action must
    // meet the next step, not this one again.
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.whileWaiting)
        step.whileWaiting();
    return step;
}

QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList out;
    for (const auto& [k, t] : log_)
        if (k == kind)
            out << t;
    return out;
}

void ScriptedDialogs::message(const QString& text)
{
    take(Kind::Message, text);
}

void ScriptedDialogs::error(const QString& text)
{
    take(Kind::Error, text);
}

bool ScriptedDialogs::confirm(const QString& text)
{
    auto s = take(Kind::Confirm, text);
    return s ? s->ok : false;
}

std::optional<QString> ScriptedDialogs::input(const QString& caption, const QString& prompt, const QString&)
{
    auto s = take(Kind::Input, caption + QStringLiteral(" | ") + prompt);
    return s ? s->answer : std::nullopt;
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogOptions& o)
{
    // Stored before the match, so the options can be read even when the dialog was unexpected.
    lastFile_ = o;
    auto s = take(Kind::OpenFile, o.filter);
    // A queued Cancel and an unexpected dialog look alike to the caller; only unexpected() tells
    // them apart.
    return s ? s->answer : std::nullopt;
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogOptions& o)
{
    lastFile_ = o;
    auto s = take(Kind::SaveFile, o.filter);
    return s ? s->answer : std::nullopt;
}

} // namespace tk
