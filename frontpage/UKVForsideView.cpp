#include "UKVForsideView.h"

#include <QAbstractScrollArea>

#include "frontpage/UKVForside.h"
#include "toolkit/qt/FormView.h"

namespace kv {

std::unique_ptr<tk::qt::FormView> makeForsideView(TFKVForside& forside)
{
    auto view = std::make_unique<tk::qt::FormView>(forside);
    // Court grids show no scroll bars: the layout sizes them to their courts.
    for (tk::StringGrid* grid : forside.grids())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(view->widgetOf(*grid))) {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    // imLogo is a picture control: it shows the logo the page holds,
    // stretched keeping its proportions.
    return view;
}

} // namespace kv
