#pragma once

namespace tk::qt {

// Runs a view's refresh. Widget calls inside it may send events that lead
// back to the refresh; such a call only asks the running one to show the
// model once more when it is done.
class Refresher {
public:
    template <class Show> void run(Show&& show)
    {
        if (running_) {
            again_ = true;
            return;
        }
        running_ = true;
        do {
            again_ = false;
            show();
        } while (again_);
        running_ = false;
    }

private:
    bool running_ = false;
    bool again_ = false;
};

} // namespace tk::qt
