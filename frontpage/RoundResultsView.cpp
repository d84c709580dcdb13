#include "RoundResultsView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frontpage/RoundResults.h"
#include "toolkit/qt/FormView.h"

namespace kv {

std::unique_ptr<tk::qt::FormView> makeRoundResultsView(RoundResults& window, QWidget* owner)
{
    auto view = std::make_unique<tk::qt::FormView>(window, owner);
    for (const auto& row : window.rows) {
        // The sets stand in the middle of their boxes; side A's names lean
        // towards its box.
        for (const tk::Edit* box : { &row->setA, &row->setB })
            if (auto* edit = qobject_cast<QLineEdit*>(view->widgetOf(*box)))
                edit->setAlignment(Qt::AlignCenter);
        if (auto* label = qobject_cast<QLabel*>(view->widgetOf(row->sideA)))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Enter on a button that has the cursor clicks it, as in any dialog:
    // the last box's Enter leads to "Gem".
    for (const tk::Button* button : { &window.BtnGem, &window.BtnAnnuller })
        if (auto* push = qobject_cast<QPushButton*>(view->widgetOf(*button)))
            push->setAutoDefault(true);
    return view;
}

} // namespace kv
