#pragma once
#include <QString>
#include <QTextBrowser>

namespace kv {

// The guide to an evening as built into the program (docs/vejledning.md).
QString guideMarkdown();

// The guide in a window of its own: read-only, a link to the web opens in
// the desktop's browser.
class GuideWindow : public QTextBrowser {
public:
    GuideWindow();

    // Shows the window, or brings it to the front when it is shown already.
    void open();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kv
